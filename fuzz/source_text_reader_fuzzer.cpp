// The source-text reader on arbitrary bytes, delivered by its source whole
// and in pieces of varying size, against a plain reading of the rules one
// byte at a time.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/source_text_reader.h"
#include "fuzz/fuzz_support.h"

namespace {

const std::size_t kPiece = common::gw_basic().limits.longest_line;
constexpr char kTextEnd = 26;

// A text without a CR before its end, but with an LF, has Unix line ends.
bool has_unix_line_ends(const std::string& bytes) {
    const std::string text = bytes.substr(0, bytes.find(kTextEnd));
    return text.find('\r') == std::string::npos && text.find('\n') != std::string::npos;
}

// The rules, one byte at a time: a line ends at CR, taking an LF right
// after it; any other LF is a character, and so is a CR right after such an
// LF, except in a text with Unix line ends, where an LF ends a line; NUL is
// dropped; byte 26 ends the text; a line of more than 255 characters comes
// out in pieces of 255.
std::vector<std::string> lines_by_the_rules(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t i = 0;
    bool after_inline_line_feed = false;
    const bool unix_line_ends = has_unix_line_ends(bytes);
    while (i < bytes.size() && bytes[i] != kTextEnd) {
        std::string line;
        bool piece_full = false;
        while (i < bytes.size() && bytes[i] != kTextEnd) {
            const char c = bytes[i];
            if (c == '\0') {
                ++i;
                continue;
            }
            if (c == '\r' && !after_inline_line_feed) {
                ++i;
                if (i < bytes.size() && bytes[i] == '\n') {
                    ++i;
                }
                break;
            }
            if (c == '\n' && unix_line_ends) {
                ++i;
                break;
            }
            if (line.size() == kPiece) {
                piece_full = true;
                break;
            }
            line.push_back(c);
            after_inline_line_feed = (c == '\n');
            ++i;
        }
        if (!piece_full) {
            after_inline_line_feed = false;
        }
        lines.push_back(line);
    }
    return lines;
}

// Hands out the bytes in pieces whose sizes follow the bytes themselves, so
// that every refill position of the reader is met somewhere.
class PieceSource : public common::ByteSource {
  public:
    PieceSource(std::string bytes, std::size_t largest)
        : bytes_(std::move(bytes)), largest_(largest) {}

    std::size_t read(char* buffer, std::size_t size) override {
        if (position_ == bytes_.size()) {
            return 0;
        }
        const std::size_t wanted =
            1 + static_cast<unsigned char>(bytes_[(position_ * 7) % bytes_.size()]) % largest_;
        const std::size_t count = std::min({size, wanted, bytes_.size() - position_});
        std::memcpy(buffer, bytes_.data() + position_, count);
        position_ += count;
        return count;
    }

  private:
    std::string bytes_;
    std::size_t largest_;
    std::size_t position_ = 0;
};

std::vector<std::string> read_all(std::unique_ptr<common::ByteSource> source) {
    common::SourceTextReader reader(std::move(source));
    std::vector<std::string> lines;
    std::string line = "left over from an earlier line";
    while (reader.has_line()) {
        fuzz::check(reader.has_line(), "asking twice for a line changed the answer");
        reader.read_line(line);
        lines.push_back(line);
    }
    fuzz::check(!reader.has_line(), "a line appeared after the end");
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> expected = lines_by_the_rules(bytes);
    fuzz::check(read_all(common::string_source(bytes)) == expected,
                "lines read from a whole source differ from the rules");
    fuzz::check(read_all(std::make_unique<PieceSource>(bytes, 1)) == expected,
                "lines read one byte at a time differ from the rules");
    fuzz::check(read_all(std::make_unique<PieceSource>(bytes, 300)) == expected,
                "lines read in pieces differ from the rules");
    return 0;
}
