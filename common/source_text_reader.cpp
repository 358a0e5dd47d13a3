/*
 * Splits a text from a file or a string into lines ended by CR, CR LF or LF. Bytes come in blocks
 * through ByteSource, where a read of 0 bytes means the end. Before the first line the reader
 * looks ahead to decide, once, whether LF ends lines; then read_line() takes ordinary bytes in
 * runs and the special ones singly. A line longer than the dialect's limit comes out in pieces
 * over several calls.
 */
#include "common/source_text_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/file_system_error.h"

namespace common {
namespace {

// Reads start small, as most texts a run meets are, and double up to the
// block size while the text goes on.
constexpr std::size_t kFirstBlockSize = 1 << 12;
constexpr std::size_t kBlockSize = 1 << 16;

// Owns the descriptor, hence no copies. If the constructor throws, the destructor does not run, so
// close() never gets -1.
class FileSource : public ByteSource {
  public:
    explicit FileSource(std::string name) : name_(std::move(name)) {
        fd_ = ::open(name_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) {
            throw FileSystemError::from_errno(name_, errno);
        }
    }
    ~FileSource() override { ::close(fd_); }
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    std::size_t read(char* buffer, std::size_t size) override {
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, size);
            if (got >= 0) {
                return static_cast<std::size_t>(got);
            }
            // SignalStop installs its handlers without SA_RESTART, so a deferred stop can
            // interrupt a read; that is retried, not reported.
            if (errno != EINTR) {
                throw FileSystemError::from_errno(name_, errno);
            }
        }
    }

  private:
    std::string name_;
    int fd_ = -1;
};

class StringSource : public ByteSource {
  public:
    explicit StringSource(std::string bytes) : bytes_(std::move(bytes)) {}

    std::size_t read(char* buffer, std::size_t size) override {
        const std::size_t count = std::min(size, bytes_.size() - position_);
        std::memcpy(buffer, bytes_.data() + position_, count);
        position_ += count;
        return count;
    }

  private:
    std::string bytes_;
    std::size_t position_ = 0;
};

// Bytes with no role of their own in source text.
constexpr std::array<bool, 256> make_ordinary() {
    std::array<bool, 256> ordinary{};
    ordinary.fill(true);
    // These four must match the SSE2 tests below and the cases in read_line(); a special byte left
    // out would be taken as plain text.
    ordinary['\r'] = false;
    ordinary['\n'] = false;
    ordinary[0] = false;
    ordinary[26] = false;
    return ordinary;
}

constexpr std::array<bool, 256> kOrdinary = make_ordinary();

// The first byte from begin on that is not ordinary, or end. Lines are
// mostly ordinary bytes, so sixteen are tested at a time where SSE2 is.
const char* ordinary_run_end(const char* begin, const char* end) {
#if defined(__SSE2__)
    for (; end - begin >= 16; begin += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
        const __m128i special =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                      _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))),
                         _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()),
                                      _mm_cmpeq_epi8(bytes, _mm_set1_epi8(26))));
        // Bit 0 stands for the first byte: a CR at offset 4 and an LF at 5 give mask 48, whose 4
        // trailing zeros are the offset wanted.
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(special));
        if (mask != 0) {
            return begin + std::countr_zero(mask);
        }
    }
#endif
    while (begin != end && kOrdinary[static_cast<unsigned char>(*begin)]) {
        ++begin;
    }
    return begin;
}

}  // namespace

std::unique_ptr<ByteSource> open_file_source(const std::string& name) {
    return std::make_unique<FileSource>(name);
}

std::unique_ptr<ByteSource> string_source(std::string bytes) {
    return std::make_unique<StringSource>(std::move(bytes));
}

SourceTextReader::SourceTextReader(std::unique_ptr<ByteSource> source, const Dialect& dialect)
    : source_(std::move(source)),
      dialect_(dialect),
      piece_length_(dialect.limits.longest_line),
      buffer_(kFirstBlockSize) {}

// Overwrites the buffer, so call it only when all of it is consumed. Each full read doubles the
// next block, from 4096 up to 65536 bytes.
void SourceTextReader::fill() {
    if (filled_ == buffer_.size() && buffer_.size() < kBlockSize) {
        buffer_ = ByteBuffer(buffer_.size() * 2);  // all of it was read: nothing to keep
    }
    position_ = 0;
    filled_ = source_->read(buffer_.data(), buffer_.size());
    if (filled_ == 0) {
        source_ended_ = true;
    }
}

// May replace the buffer, so pointers into it must be taken again afterwards. The cast keeps bytes
// from 128 up from coming out negative.
int SourceTextReader::peek() {
    if (position_ == filled_) {
        if (source_ended_) {
            return kEnd;
        }
        fill();
        if (filled_ == 0) {
            return kEnd;
        }
    }
    return static_cast<unsigned char>(buffer_[position_]);
}

// Looks ahead without moving position_. In "a\nb" LF ends lines; in "a\nb\r" the CR returns at
// once and leaves the flag as it was. A text without CR is held whole in memory.
void SourceTextReader::decide_line_ends() {
    line_ends_decided_ = true;
    bool line_feed_seen = false;
    std::size_t looked = position_;
    for (;;) {
        for (; looked < filled_; ++looked) {
            const char c = buffer_[looked];
            if (c == '\r') {
                return;
            }
            if (c == kTextEnd) {
                line_feed_ends_lines_ = line_feed_seen;
                return;
            }
            line_feed_seen = line_feed_seen || c == '\n';
        }
        if (source_ended_) {
            line_feed_ends_lines_ = line_feed_seen;
            return;
        }
        // The whole text so far stays in the buffer until the CR or the end.
        if (filled_ == buffer_.size()) {
            // A full buffer must grow first: a read into no room would give 0 and pass for the
            // end.
            buffer_.grow(buffer_.size() * 2);
        }
        const std::size_t got = source_->read(buffer_.data() + filled_, buffer_.size() - filled_);
        filled_ += got;
        source_ended_ = got == 0;
    }
}

bool SourceTextReader::has_line() {
    if (!line_ends_decided_) {
        peek();
        decide_line_ends();
    }
    // The text-end byte is never consumed, so nothing after it is returned as a line.
    const int next = peek();
    return next != kEnd && next != kTextEnd;
}

std::string SourceTextReader::read_line() {
    std::string line;
    read_line(line);
    return line;
}

// With a piece length of 4, "abcdefg\r" gives "abcd" with cut_ set, then "efg" with only piece_
// set.
void SourceTextReader::read_line(std::string& line) {
    line.clear();
    piece_ = cut_;
    cut_ = false;
    if (!line_ends_decided_) {
        peek();
        decide_line_ends();
    }
    editor_line_ = line_breaks_ + 1;
    for (;;) {
        if (position_ == filled_ && peek() == kEnd) {
            break;
        }
        // Ordinary characters are taken as a run, up to the piece length.
        const char* begin = buffer_.data() + position_;
        const std::size_t room = piece_length_ - line.size();
        const char* end = begin + std::min(filled_ - position_, room);
        const char* run_end = ordinary_run_end(begin, end);
        if (run_end != begin) {
            line.append(begin, run_end);
            position_ += static_cast<std::size_t>(run_end - begin);
            after_inline_line_feed_ = false;
            continue;
        }
        const int c = static_cast<unsigned char>(*begin);
        if (c == kTextEnd) {
            break;
        }
        if (c == 0) {
            ++position_;
            continue;
        }
        // A CR right after an inline LF is text but clears the flag, so in "a\n\r\r" the second CR
        // ends the line.
        if (c == '\r' && !after_inline_line_feed_) {
            ++position_;
            ++line_breaks_;
            // peek() refills if needed, so a CR LF split between two blocks still counts as one
            // line end.
            if (peek() == '\n') {
                ++position_;
            }
            break;
        }
        if (c == '\n' && line_feed_ends_lines_) {
            ++position_;
            ++line_breaks_;
            break;
        }
        // Tested after the line ends, so a line of exactly the piece length is not cut. The return
        // skips the reset at the end: an LF that closes a piece still keeps a CR that opens the
        // next as text.
        if (room == 0) {
            cut_ = true;  // the rest of this line is the next piece
            piece_ = true;
            return;
        }
        line.push_back(static_cast<char>(c));
        after_inline_line_feed_ = (c == '\n');
        ++position_;
        if (c == '\n') {
            ++line_breaks_;  // a CR inside a line, as after this LF, ends none
            if (first_inline_line_feed_ == 0) {
                first_inline_line_feed_ = editor_line_;
            }
        }
    }
    after_inline_line_feed_ = false;
}

}  // namespace common
