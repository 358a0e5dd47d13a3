#pragma once

#include <string>
#include <string_view>

namespace translator {

// Splits a working line into words, one per scan, left to right. A word runs
// up to a blank or, outside parentheses, a comma or equals sign, and after
// the first word of a line also a colon; quoted text and parenthesised
// groups stay inside the word. Positions are 1-based as in the rules of
// the language; position 0 means "before the line".
class WordScanner {
  public:
    // Replaces the working line and starts before its first character.
    void set_line(std::string_view line);
    // The same without a copy: the scanner takes the text of line, and line
    // gets the scanner's former room (its text unspecified) for reuse.
    void adopt_line(std::string& line);
    // Puts text in place of count characters from the 0-based offset from;
    // the scan position stays where it is.
    void replace(std::size_t from, std::size_t count, std::string_view text);
    std::string_view line() const { return std::string_view(line_).substr(0, line_.size() - 1); }

    // Callers may move the scan position; the next scan starts after it.
    int position() const { return position_; }
    void set_position(int position) { position_ = position; }

    void scan();

    // Results of the last scan. The views point into the working line and
    // are valid until it changes.
    std::string_view word() const {
        if (word_length_ <= 0) {
            return {};
        }
        return std::string_view(line_.data() + word_start_ - 1,
                                static_cast<std::size_t>(word_length_));
    }
    int word_start() const { return word_start_; }
    std::string_view rest() const {
        return std::string_view(line_.data() + rest_start_, static_cast<std::size_t>(rest_length_));
    }
    bool colon() const { return colon_; }

  private:
    // The end marker after the last character spares every read a bounds test.
    static constexpr char kSentinel = 7;

    std::string line_ = std::string(1, kSentinel);
    int length_ = 0;
    int position_ = 0;
    int word_start_ = 1;
    int word_length_ = 0;
    int rest_start_ = 0;  // 0-based offset into the line
    int rest_length_ = 0;
    bool colon_ = false;
};

}  // namespace translator
