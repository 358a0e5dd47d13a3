#include "translator/blank_squeezer.h"

#include <algorithm>

#include "translator/statement_text.h"

namespace translator {
namespace {

// Where the statement starting at the offset ends: its colon outside
// strings, or the end of the text.
std::size_t statement_end(std::string_view text, std::size_t start) {
    bool in_string = false;
    for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] == '"') {
            in_string = !in_string;
        } else if (!in_string && text[i] == ':') {
            return i;
        }
    }
    return text.size();
}

// Whether the stored byte may be part of a name, its type mark included.
// A byte of a binary constant can look like one: that only keeps a blank.
bool in_name(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '$' || c == '%' || c == '!' || c == '#';
}

// True when `after` is `before` less one blank byte that did not stand
// between two names: names are stored as their letters, so AFTER BELL and
// AFTERBELL differ by just that blank.
bool lost_one_blank(std::string_view before, std::string_view after) {
    if (before.size() != after.size() + 1) {
        return false;
    }
    std::size_t k = 0;
    while (k < after.size() && before[k] == after[k]) {
        ++k;
    }
    if (before[k] != ' ' || before.substr(k + 1) != after.substr(k)) {
        return false;
    }
    return k == 0 || k == after.size() || !in_name(after[k - 1]) || !in_name(after[k]);
}

}  // namespace

std::string BlankSqueezer::tokens(std::string_view text) const {
    std::string line = "0 ";
    line += text;
    return tokenizer_.tokenize(line).bytes;
}

std::string BlankSqueezer::squeeze(std::string_view text) const {
    std::string squeezed(text);
    std::string before = tokens(squeezed);
    std::size_t end = std::min(comment_start(squeezed, comments_), squeezed.size());
    std::size_t statement = 0;
    while (statement < end) {
        std::size_t stop = std::min(statement_end(squeezed, statement), end);
        if (holds_data(std::string_view(squeezed).substr(statement, stop - statement))) {
            statement = stop + 1;
            continue;
        }
        bool in_string = false;
        std::size_t i = statement;
        while (i < stop) {
            const char c = squeezed[i];
            if (c == '"') {
                in_string = !in_string;
            }
            if (c != ' ' || in_string) {
                ++i;
                continue;
            }
            std::string candidate = squeezed;
            candidate.erase(i, 1);
            std::string after = tokens(candidate);
            if (!lost_one_blank(before, after)) {
                ++i;
                continue;
            }
            squeezed = std::move(candidate);
            before = std::move(after);
            --stop;
            --end;
        }
        statement = stop + 1;
    }
    return squeezed;
}

}  // namespace translator
