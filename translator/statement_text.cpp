/*
 * Scans one line of BASIC text, without changing it, for what bears on joining its statements and
 * counting them. The scans share one rule: each double quote switches between inside and outside a
 * string, and marks inside a string are passed over. One helper compares a word at a statement's
 * start, another walks the line from statement to statement; scans that need a position, a count
 * or a word in mid-statement walk the line themselves. Nothing is kept between calls.
 */
#include "translator/statement_text.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "common/fold_case.h"

namespace translator {
namespace {

// Whether the statement starting at the given offset begins with the word
// (folded, lower case), ended by anything but a letter.
bool begins_with_word(std::string_view text, std::size_t start, std::string_view word) {
    while (start < text.size() && text[start] == ' ') {
        ++start;
    }
    // A start equal to the size, as after a final colon, leaves zero characters and fails here;
    // the subtraction cannot wrap while start is not past the end.
    if (text.size() - start < word.size() ||
        !common::equals_folded(text.substr(start, word.size()), word)) {
        return false;
    }
    const std::size_t after = start + word.size();
    if (after == text.size()) {
        return true;
    }
    // A digit, bracket or sign also ends the word: IF(A) and REM1 match, REMARK does not.
    const char next = common::fold_char(text[after]);
    return next < 'a' || next > 'z';
}

// Calls at_statement(offset) for the start of every statement, and
// at_character(c) for every other character outside strings, until one
// returns true.
template <typename AtStatement, typename AtCharacter>
bool any_outside_strings(std::string_view text, AtStatement at_statement,
                         AtCharacter at_character) {
    if (at_statement(0)) {
        return true;
    }
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            in_string = !in_string;
        } else if (!in_string && c == ':' && at_statement(i + 1)) {
            return true;
        } else if (!in_string && at_character(c)) {
            return true;
        }
    }
    return false;
}

bool holds_statement(std::string_view text, std::string_view word) {
    return any_outside_strings(
        text, [text, word](std::size_t start) { return begins_with_word(text, start, word); },
        [](char) { return false; });
}

}  // namespace

std::size_t comment_start(std::string_view text, const common::CommentForms& comments) {
    if (begins_with_word(text, 0, comments.remark)) {
        return text.find_first_not_of(' ');
    }
    // Most lines hold neither: two quick searches spare the walk below.
    if (text.empty() || (std::memchr(text.data(), comments.apostrophe, text.size()) == nullptr &&
                         std::memchr(text.data(), ':', text.size()) == nullptr)) {
        return std::string_view::npos;
    }
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            in_string = !in_string;
        } else if (!in_string && c == comments.apostrophe) {
            return i;
        } else if (!in_string && c == ':' && begins_with_word(text, i + 1, comments.remark)) {
            // The offset is that of the remark word, not of its colon: A=1: REM X gives 5, with
            // the colon at 3.
            return text.find_first_not_of(' ', i + 1);
        }
    }
    return std::string_view::npos;
}

int statement_ordinal_at(std::string_view text, std::size_t offset,
                         const common::CommentForms& comments) {
    // No comment gives npos, the largest value, which leaves the minimum to the other two. A colon
    // at offset itself is not reached, so it belongs to the statement it ends.
    const std::size_t end = std::min({offset, comment_start(text, comments), text.size()});
    int ordinal = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < end; ++i) {
        const char c = text[i];
        if (c == '"') {
            in_string = !in_string;
            continue;
        }
        if (in_string || c != ':') {
            continue;
        }
        // ELSE must follow the colon directly, since no spaces are skipped: A=1:B=2:ELSE C=3 gives
        // 1 at the C, while a space before ELSE would make it 2.
        const std::string_view rest = text.substr(i + 1);
        const bool stored_with_own =
            (!rest.empty() && rest.front() == comments.apostrophe) ||
            (rest.size() >= 4 && common::equals_folded(rest.substr(0, 4), "else"));
        ordinal += stored_with_own ? 0 : 1;
    }
    return ordinal;
}

bool holds_comment(std::string_view text, const common::CommentForms& comments) {
    return any_outside_strings(
        text,
        [text, &comments](std::size_t start) {
            return begins_with_word(text, start, comments.remark);
        },
        [&comments](char c) { return c == comments.apostrophe; });
}

bool holds_if(std::string_view text) {
    return holds_statement(text, "if");
}

bool holds_else(std::string_view text) {
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            in_string = !in_string;
            continue;
        }
        // ELSE may stand in mid-statement, so each character is a possible start, unless the one
        // before it belongs to a name: XELSE and A.ELSE do not match. The cast keeps isalnum
        // within its range for characters above 127.
        const bool starts_word =
            i == 0 || (std::isalnum(static_cast<unsigned char>(text[i - 1])) == 0 &&
                       text[i - 1] != '.' && text[i - 1] != '$');
        if (!in_string && c != ' ' && starts_word && begins_with_word(text, i, "else")) {
            return true;
        }
    }
    return false;
}

std::size_t listed_growth(std::string_view text) {
    constexpr std::size_t kPrintForQuestionMark = 4;  // "PRINT" in place of "?"
    std::size_t growth = 0;
    bool in_string = false;
    for (const char c : text) {
        if (c == '"') {
            in_string = !in_string;
        } else if (!in_string && c == '?') {
            growth += kPrintForQuestionMark;
        }
    }
    return growth;
}

bool holds_data(std::string_view text) {
    return holds_statement(text, "data");
}

bool ends_in_string(std::string_view text) {
    // Each quote toggles, so an odd count leaves the string open: A$="HI has one quote and gives
    // true.
    return std::count(text.begin(), text.end(), '"') % 2 != 0;
}

}  // namespace translator
