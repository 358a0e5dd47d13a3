#include "translator/word_scanner.h"

namespace translator {

void WordScanner::set_line(std::string_view line) {
    line_.assign(line);
    position_ = 0;
}

char WordScanner::char_at(int position) const {
    if (position < 1 || position > static_cast<int>(line_.size())) {
        return kEndMarker;
    }
    return line_[static_cast<std::size_t>(position - 1)];
}

bool WordScanner::is_delimiter(char c, bool colon_delimits) const {
    return c == ' ' || c == ',' || c == '=' || (colon_delimits && c == ':');
}

void WordScanner::scan() {
    rest_start_ = 0;
    rest_length_ = 0;
    colon_ = false;
    bool ended_by_delimiter = false;
    int depth = 0;
    const bool colon_delimits = position_ > 0;
    const int length = static_cast<int>(line_.size());

    ++position_;
    while (is_delimiter(char_at(position_), colon_delimits)) {
        ++position_;
    }
    word_start_ = position_;

    for (;;) {
        const char c = char_at(position_);
        if (c == ' ' || c == kEndMarker) {
            break;
        }
        if (depth == 0 && is_delimiter(c, colon_delimits)) {
            ended_by_delimiter = true;
            colon_ = (c == ':');
            break;
        }
        if (c == '"') {
            const std::size_t closing =
                line_.find('"', static_cast<std::size_t>(position_));  // after position_
            position_ = closing == std::string::npos ? length : static_cast<int>(closing) + 1;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        }
        ++position_;
        while (depth != 0 && char_at(position_) == ' ') {
            ++position_;
        }
    }

    word_length_ = position_ - word_start_;
    if (position_ < length) {
        rest_start_ = ended_by_delimiter ? position_ - 1 : position_;
        rest_length_ = length - rest_start_;
    }
}

std::string_view WordScanner::word() const {
    if (word_length_ <= 0) {
        return {};
    }
    return std::string_view(line_).substr(static_cast<std::size_t>(word_start_ - 1),
                                          static_cast<std::size_t>(word_length_));
}

std::string_view WordScanner::rest() const {
    return std::string_view(line_).substr(static_cast<std::size_t>(rest_start_),
                                          static_cast<std::size_t>(rest_length_));
}

}  // namespace translator
