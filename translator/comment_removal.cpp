#include "translator/comment_removal.h"

#include "common/fold_case.h"
#include "translator/statement_text.h"

namespace translator {
namespace {

bool is_letter(char c) {
    const char folded = common::fold_char(c);
    return folded >= 'a' && folded <= 'z';
}

// Whether the text ends with the word (lower case), not with a longer one.
bool ends_with_word(std::string_view text, std::string_view word) {
    if (text.size() < word.size() ||
        !common::equals_folded(text.substr(text.size() - word.size()), word)) {
        return false;
    }
    return text.size() == word.size() || !is_letter(text[text.size() - word.size() - 1]);
}

}  // namespace

bool is_kept_comment(std::string_view text, std::size_t at, const common::CommentForms& comments) {
    return text.size() > at + 1 && text[at] == comments.apostrophe && text[at + 1] == '!';
}

std::string_view without_comment(std::string_view text, const common::CommentForms& comments) {
    const std::size_t start = comment_start(text, comments);
    if (start == std::string_view::npos || is_kept_comment(text, start, comments) ||
        holds_data(text)) {
        return text;
    }
    std::string_view before = text.substr(0, start);
    while (!before.empty() && (before.back() == ' ' || before.back() == ':')) {
        before.remove_suffix(1);
    }
    // "IF A THEN 'none yet" without its comment would be a syntax error.
    if (ends_with_word(before, "then") || ends_with_word(before, "else")) {
        return text;
    }
    return before;
}

}  // namespace translator
