#include "translator/generated_jump.h"

namespace translator {
namespace {

constexpr std::string_view kUnconditional = "GOTO ";
constexpr std::string_view kJumpAfterCondition = ") GOTO ";
constexpr std::string_view kWhenConditionFails = "IF NOT(";
constexpr std::string_view kWhenConditionHolds = "IF(";

// Where "@" and digits end the text, or nothing.
std::optional<std::size_t> final_generated_label(std::string_view text) {
    std::size_t start = text.size();
    while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') {
        --start;
    }
    if (start == text.size() || start == 0 || text[start - 1] != '@') {
        return std::nullopt;
    }
    return start - 1;
}

// Inside "NOT(...)" or "IF(...)" every character but these keeps the scanner
// within the one word, which is too long or holds "(" and so is no keyword.
bool stays_one_word(std::string_view condition) {
    for (char c : condition) {
        if (c == '(' || c == ')' || c == '"' || c == 7) {
            return false;
        }
    }
    return true;
}

// The condition between opening and the jump, when the head has that form.
bool is_conditional_head(std::string_view head, std::string_view opening) {
    return head.size() >= opening.size() + kJumpAfterCondition.size() &&
           head.starts_with(opening) && head.ends_with(kJumpAfterCondition) &&
           stays_one_word(head.substr(opening.size(),
                                      head.size() - opening.size() - kJumpAfterCondition.size()));
}

}  // namespace

std::optional<std::size_t> generated_jump_reference(std::string_view text) {
    const std::optional<std::size_t> label = final_generated_label(text);
    if (!label) {
        return std::nullopt;
    }
    const std::string_view head = text.substr(0, *label);
    if (head == kUnconditional || is_conditional_head(head, kWhenConditionFails) ||
        is_conditional_head(head, kWhenConditionHolds)) {
        return label;
    }
    return std::nullopt;
}

}  // namespace translator
