/*
 * Cuts a working line into words by looking up each byte's class in a table. set_line() or
 * adopt_line() loads the line, adds the end marker and resets the position; each scan() goes on
 * from there and records offsets, from which word() and rest() build their views. Word positions
 * are 1-based but the rest offset is 0-based, hence the shifts by one.
 */
#include "translator/word_scanner.h"

#include <array>
#include <cstring>

namespace translator {
namespace {

// What a character means to the scanner.
enum class CharClass : unsigned char {
    // Must keep the value 0: make_classes() zero-fills the table, so every byte it does not name,
    // a tab included, is ordinary.
    kOrdinary,
    kBlank,
    kEndMarker,  // code 7, read like the end of the line
    kDelimiter,  // comma or equals sign
    kColon,      // a delimiter after the first word of a line
    kQuote,
    kOpen,
    kClose,
};

constexpr std::array<CharClass, 256> make_classes() {
    std::array<CharClass, 256> classes{};
    classes[' '] = CharClass::kBlank;
    classes[7] = CharClass::kEndMarker;
    classes[','] = CharClass::kDelimiter;
    classes['='] = CharClass::kDelimiter;
    classes[':'] = CharClass::kColon;
    classes['"'] = CharClass::kQuote;
    classes['('] = CharClass::kOpen;
    classes[')'] = CharClass::kClose;
    return classes;
}

constexpr std::array<CharClass, 256> kClasses = make_classes();

}  // namespace

// The results of the last scan are not reset, so scan() must run before word() or rest() is read
// again.
void WordScanner::set_line(std::string_view line) {
    line_.assign(line);
    line_.push_back(kSentinel);
    length_ = static_cast<int>(line.size());
    position_ = 0;
}

void WordScanner::adopt_line(std::string& line) {
    line.push_back(kSentinel);
    line_.swap(line);
    length_ = static_cast<int>(line_.size()) - 1;
    position_ = 0;
}

// The replaced range must stop short of the end marker, since length_ is taken as the size less
// one.
void WordScanner::replace(std::size_t from, std::size_t count, std::string_view text) {
    line_.replace(from, count, text);
    length_ = static_cast<int>(line_.size()) - 1;
}

void WordScanner::scan() {
    rest_start_ = 0;
    rest_length_ = 0;
    colon_ = false;
    if (position_ >= length_) {
        // Nothing is left: each further scan gives an empty word one further on.
        ++position_;
        word_start_ = position_;
        word_length_ = 0;
        return;
    }
    // From here no read goes past the sentinel after the last character.
    const char* text = line_.data();
    auto class_at = [text](int position) {
        // Without the cast, a char above 127 could be a negative index.
        return kClasses[static_cast<unsigned char>(text[position - 1])];
    };
    const bool colon_delimits = position_ > 0;
    auto is_delimiter = [colon_delimits](CharClass c) {
        return c == CharClass::kBlank || c == CharClass::kDelimiter ||
               (colon_delimits && c == CharClass::kColon);
    };
    bool ended_by_delimiter = false;
    int depth = 0;

    ++position_;
    // Stops at the end marker at the latest, as that is no delimiter.
    while (is_delimiter(class_at(position_))) {
        ++position_;
    }
    word_start_ = position_;

    for (;;) {
        CharClass c = class_at(position_);
        // Most words are a run of ordinary characters outside parentheses.
        while (c == CharClass::kOrdinary && depth == 0) {
            c = class_at(++position_);
        }
        if (c == CharClass::kBlank || c == CharClass::kEndMarker) {
            break;
        }
        if (depth == 0 && is_delimiter(c)) {
            ended_by_delimiter = true;
            colon_ = (c == CharClass::kColon);
            break;
        }
        if (c == CharClass::kQuote) {
            // An unclosed quote takes the rest of the line into the word: position_ becomes
            // length_, and the step below puts it on the end marker.
            const void* closing =
                std::memchr(text + position_, '"', static_cast<std::size_t>(length_ - position_));
            position_ = closing == nullptr
                            ? length_
                            : static_cast<int>(static_cast<const char*>(closing) - text) + 1;
        } else if (c == CharClass::kOpen) {
            ++depth;
        } else if (c == CharClass::kClose) {
            --depth;
        }
        ++position_;
        // Blanks inside parentheses are passed over here, so the blank test above ends a word only
        // at depth 0: "(a b) c" gives "(a b)".
        while (depth != 0 && class_at(position_) == CharClass::kBlank) {
            ++position_;
        }
    }

    word_length_ = position_ - word_start_;
    if (position_ < length_) {
        // A blank is left out of the rest, but a delimiter stays in: "a b" leaves "b", "a,b"
        // leaves ",b".
        rest_start_ = ended_by_delimiter ? position_ - 1 : position_;
        rest_length_ = length_ - rest_start_;
    }
}

}  // namespace translator
