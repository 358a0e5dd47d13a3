#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "common/byte_buffer.h"
#include "common/dialect.h"

namespace common {

// Where written bytes go: a file, or a string in tests.
class ByteSink {
  public:
    virtual ~ByteSink() = default;
    // Both throw FileSystemError when the bytes do not reach the file.
    virtual void write(const char* bytes, std::size_t size) = 0;
    virtual void close() = 0;
};

// Creates (or replaces) the named file for writing; throws FileSystemError.
std::unique_ptr<ByteSink> create_file_sink(const std::string& name);
// Writes to a file descriptor already open; the sink closes it.
std::unique_ptr<ByteSink> descriptor_sink(int fd, std::string name);
// Collects the bytes in a string that the caller owns.
std::unique_ptr<ByteSink> string_sink(std::string& bytes);

// How the lines of a written file end (LineEnds, beside the dialect): the
// dialect's way for the BASIC files, the Unix way for files that tools of
// the host read (maps, make rules).

// A written text file: every line ends with CR LF, and closing puts one byte
// 26 after the last line (also when no line was written), unless Unix line
// ends are asked for. Buffered; a failed write or close is an error, never
// a silent success.
class TextFileWriter {
  public:
    explicit TextFileWriter(std::unique_ptr<ByteSink> sink);
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    void write_line(std::string_view text);
    // One line made of the pieces written back to back.
    void write_line(std::initializer_list<std::string_view> pieces);
    // A line of `length` characters that fill(char* to) puts in place: built
    // straight in the buffer, it needs no copy of its own. Fill may also
    // overwrite `scratch` bytes after the line, which are not written.
    template <class Fill>
    void write_line_in_place(std::size_t length, std::size_t scratch, const Fill& fill);
    // Bytes as they are, no line end after them: for a file that is no text.
    void write_bytes(std::string_view bytes) { append(bytes); }
    // Before the first line.
    void set_line_ends(LineEnds ends) { line_ends_ = ends; }
    // Adds the byte 26 (for DOS line ends), flushes and closes. Only the
    // first call acts.
    void close();
    // Closes without the end byte and without reporting failures; for
    // abandoning a file that is about to be removed.
    void abandon();

  private:
    // Inline: most pieces are a few bytes, which a plain loop copies faster
    // than a call would.
    void append(std::string_view bytes) {
        if (bytes.size() <= kSmallPiece && bytes.size() <= buffer_.size() - used_) {
            char* to = buffer_.data() + used_;
            for (char c : bytes) {
                *to++ = c;
            }
            used_ += bytes.size();
            return;
        }
        append_large(bytes);
    }
    void append_large(std::string_view bytes);
    // Every line ends here: with room for two bytes, both are stored, the
    // second past a Unix line end being overwritten later.
    void end_line() {
        if (buffer_.size() - used_ >= 2) {
            char* to = buffer_.data() + used_;
            to[0] = line_ends_ == LineEnds::kDos ? '\r' : '\n';
            to[1] = '\n';
            used_ += line_ends_ == LineEnds::kDos ? 2 : 1;
            return;
        }
        append(line_ends_ == LineEnds::kDos ? "\r\n" : "\n");
    }
    void flush();
    // Flushes a full buffer, and lets it grow while it is below its size.
    void make_room();

    static constexpr std::size_t kSmallPiece = 8;

    std::unique_ptr<ByteSink> sink_;
    ByteBuffer buffer_;
    std::size_t used_ = 0;
    LineEnds line_ends_ = LineEnds::kDos;
};

template <class Fill>
void TextFileWriter::write_line_in_place(std::size_t length, std::size_t scratch,
                                         const Fill& fill) {
    if (length + scratch > buffer_.size() - used_) {
        make_room();
        if (length + scratch > buffer_.size()) {
            std::string line(length + scratch, '\0');
            fill(line.data());
            write_line(std::string_view(line).substr(0, length));
            return;
        }
    }
    fill(buffer_.data() + used_);
    used_ += length;
    end_line();
}

}  // namespace common
