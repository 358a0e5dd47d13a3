#include "importer/listing_reader.h"

#include <algorithm>
#include <map>

namespace importer {
namespace {

constexpr char kTextEnd = 26;
// The one byte that the interpreter takes in no line of a listing: it
// cuts the line there, so a file holding one is taken for binary.
constexpr char kNoListingByte = 0;

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

std::string hex_byte(unsigned char byte) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 15];
}

// Collects the lines by their numbers, as loading a listing does.
class ListingLoader {
  public:
    explicit ListingLoader(long last_line_number) : last_line_number_(last_line_number) {}

    void load(std::string_view line, int input_line) {
        if (line.find(kNoListingByte) != std::string_view::npos) {
            fail(input_line,
                 {"binary-byte", {hex_byte(static_cast<unsigned char>(kNoListingByte))}});
            binary_ = true;
            return;
        }
        std::size_t at = 0;
        while (at < line.size() && is_blank(line[at])) {
            ++at;
        }
        if (at == line.size()) {
            return;  // blank lines load nothing
        }
        const std::size_t digits = at;
        long number = 0;
        while (at < line.size() && line[at] >= '0' && line[at] <= '9') {
            number = std::min(number * 10 + (line[at] - '0'), last_line_number_ + 1);
            ++at;
        }
        if (at == digits) {
            fail(input_line, {"no-line-number", {line.substr(0, 40)}});
            return;
        }
        if (number > last_line_number_) {
            fail(input_line, {"line-number-out-of-range",
                              {line.substr(digits, at - digits), last_line_number_}});
            return;
        }
        if (at < line.size() && line[at] == ' ') {
            ++at;  // the blank that LIST writes after the number
        }
        const std::string_view text = line.substr(at);
        const int key = static_cast<int>(number);
        if (std::all_of(text.begin(), text.end(), is_blank)) {
            lines_.erase(key);  // a number alone deletes its line
            return;
        }
        lines_[key] = ProgramLine{key, std::string(text), input_line};
    }

    // After a byte that no listing holds, the rest is not read: binary
    // bytes would make an error of every line.
    bool binary() const { return binary_; }

    // Moves the lines and errors out, so call it once, after the last load. The map's order gives
    // the ascending line numbers.
    Listing finish() {
        Listing listing;
        listing.program.lines.reserve(lines_.size());
        for (auto& [number, line] : lines_) {
            listing.program.lines.push_back(std::move(line));
        }
        listing.errors = std::move(errors_);
        return listing;
    }

  private:
    void fail(int input_line, common::Message message) {
        errors_.push_back({input_line, std::move(message)});
    }

    std::map<int, ProgramLine> lines_;
    const long last_line_number_;
    std::vector<ListingError> errors_;
    bool binary_ = false;
};

}  // namespace

Listing read_listing(std::string_view bytes, const common::Dialect& dialect) {
    bytes = bytes.substr(0, bytes.find(kTextEnd));
    ListingLoader loader(dialect.limits.highest_line_number);
    int input_line = 0;
    std::size_t start = 0;
    while (start < bytes.size() && !loader.binary()) {
        const std::size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
        loader.load(bytes.substr(start, end - start), ++input_line);
        start = end + 1;
        if (end < bytes.size() && bytes[end] == '\r' && start < bytes.size() &&
            bytes[start] == '\n') {
            ++start;  // CR LF is one line end
        }
    }
    return loader.finish();
}

}  // namespace importer
