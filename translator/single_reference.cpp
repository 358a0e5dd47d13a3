#include "translator/single_reference.h"

#include "common/fold_case.h"
#include "translator/statement_text.h"

namespace translator {
namespace {

constexpr std::string_view kJumpAfterCondition = ") GOTO ";
constexpr std::string_view kWhenConditionFails = "IF NOT(";
constexpr std::string_view kWhenConditionHolds = "IF(";

// What the word scanner takes for an ordinary character after the first
// word of a line: anything but blanks, delimiters, quotes, parentheses and
// its end marker.
bool is_ordinary(char c) {
    switch (c) {
        case ' ':
        case ',':
        case '=':
        case ':':
        case '"':
        case '(':
        case ')':
        case 7:
            return false;
        default:
            return true;
    }
}

// Where the last word starts when it runs to the end of the text, is one
// word of ordinary characters, and is no "else" (which ends a reference).
std::optional<std::size_t> final_word(std::string_view text) {
    std::size_t start = text.size();
    while (start > 0 && is_ordinary(text[start - 1])) {
        --start;
    }
    if (start == text.size() || start == 0 || text[start - 1] != ' ' ||
        common::equals_folded(text.substr(start), "else")) {
        return std::nullopt;
    }
    return start;
}

// Inside "NOT(...)" or "IF(...)" every character but these keeps the scanner
// within the one word, which is too long or holds "(" and so is no keyword;
// a comment's apostrophe would end the examination.
bool stays_one_word(std::string_view condition, char apostrophe) {
    for (char c : condition) {
        if (c == '(' || c == ')' || c == '"' || c == apostrophe || c == 7) {
            return false;
        }
    }
    return true;
}

// The head ends in the jump and holds a condition after opening.
bool is_conditional_head(std::string_view head, std::string_view opening, char apostrophe) {
    return head.size() >= opening.size() + kJumpAfterCondition.size() &&
           head.starts_with(opening) && head.ends_with(kJumpAfterCondition) &&
           stays_one_word(head.substr(opening.size(),
                                      head.size() - opening.size() - kJumpAfterCondition.size()),
                          apostrophe);
}

}  // namespace

std::optional<std::size_t> single_reference(std::string_view text,
                                            const common::CommentForms& comments) {
    const std::optional<std::size_t> start = final_word(text);
    if (!start) {
        return std::nullopt;
    }
    const std::string_view head = text.substr(0, *start);
    const bool plain_jump = head == "GOTO " || head == "GOSUB " || head == "RESTORE ";
    const bool conditional_jump =
        is_conditional_head(head, kWhenConditionFails, comments.apostrophe) ||
        is_conditional_head(head, kWhenConditionHolds, comments.apostrophe);
    // A comment in the condition (":REM") ends the examination before the
    // jump: such a line takes the examination.
    if (plain_jump ||
        (conditional_jump && comment_start(head, comments) == std::string_view::npos)) {
        return start;
    }
    return std::nullopt;
}

}  // namespace translator
