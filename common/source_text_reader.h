#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "common/byte_buffer.h"
#include "common/dialect.h"

namespace common {

// Where the bytes of a source text come from: a file, or a string in tests.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Fills up to size bytes; 0 means the end. Throws FileSystemError.
    virtual std::size_t read(char* buffer, std::size_t size) = 0;
};

// Opens the named file for reading; throws FileSystemError when it cannot.
std::unique_ptr<ByteSource> open_file_source(const std::string& name);
std::unique_ptr<ByteSource> string_source(std::string bytes);

// Reads source text line by line: a line ends at CR (an LF right after it
// belongs to the line end); any other LF, and a CR right after such an LF,
// is a character of the line; NUL bytes are dropped; a line longer than the
// dialect's longest line comes out in pieces of that length; byte 26 ends
// the text. A text that
// holds no CR at all but an LF was written with Unix line ends: there each
// LF ends a line.
class SourceTextReader {
  public:
    explicit SourceTextReader(std::unique_ptr<ByteSource> source,
                              const Dialect& dialect = gw_basic());

    // The length at which a longer line is cut into pieces.
    std::size_t piece_length() const { return piece_length_; }
    // The dialect the text is read as.
    const Dialect& dialect() const { return dialect_; }

    // False when nothing remains but, at most, the byte 26.
    bool has_line();

    // The next line, without its line end. Call only when has_line().
    std::string read_line();
    // The same into a string the caller keeps, so that its room is reused.
    void read_line(std::string& line);

    // The line, as an editor counts lines, on which the last line read
    // began: every LF ends an editor's line, and so does a CR that ends a
    // line here (a CR LF counts once). The pieces of a long line all began
    // on the same one.
    int editor_line() const { return editor_line_; }

    // True when the last line read is one of the pieces of a longer line:
    // its first, cut at piece_length(), or one of the rest.
    bool last_line_is_a_piece() const { return piece_; }

    // True once a line has been read with an LF inside it that no CR came
    // before, in a text that ends its lines with CR: the file mixes line
    // ends, and the editor line of that first line.
    bool mixes_line_ends() const { return first_inline_line_feed_ > 0; }
    int first_mixed_line() const { return first_inline_line_feed_; }

  private:
    static constexpr int kEnd = -1;
    static constexpr int kTextEnd = 26;

    int peek();
    void fill();
    // Reads ahead until the text shows a CR, or ends: only a text without
    // one is read with LF line ends.
    void decide_line_ends();

    std::unique_ptr<ByteSource> source_;
    const Dialect& dialect_;
    std::size_t piece_length_;
    ByteBuffer buffer_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool source_ended_ = false;
    // The last character delivered was an LF inside the line, so a CR right
    // after it is a character too. Kept across the pieces of a long line.
    bool after_inline_line_feed_ = false;
    int line_breaks_ = 0;  // consumed so far
    int editor_line_ = 0;
    bool line_ends_decided_ = false;
    bool line_feed_ends_lines_ = false;
    int first_inline_line_feed_ = 0;
    bool cut_ = false;  // the last line read stopped short of its line end
    bool piece_ = false;
};

}  // namespace common
