#include "importer/condition_text.h"

#include <array>
#include <utility>

#include "common/fold_case.h"
#include "importer/statement_words.h"

namespace importer {
namespace {

// Room left on a BASIC line for the condition, past IF NOT((...)=0) GOTO
// and a line number.
constexpr std::size_t kLongestCondition = 200;

constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kOpposites = {{
    {"=", "<>"},
    {"<>", "="},
    {"><", "="},
    {"<", ">="},
    {">", "<="},
    {"<=", ">"},
    {"=<", ">"},
    {">=", "<"},
    {"=>", "<"},
}};

bool is_relation_character(std::string_view text) {
    return text == "=" || text == "<" || text == ">";
}

// The one comparison at the outer level of the condition: where its
// operator begins and ends. Nothing when there is none, more than one, or
// a logical operator there, whose operands the comparison binds first.
std::optional<std::pair<std::size_t, std::size_t>> single_comparison(std::string_view condition) {
    const std::vector<Token> tokens = read_tokens(condition);
    std::optional<std::pair<std::size_t, std::size_t>> found;
    int depth = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        const std::string_view text = token.text_in(condition);
        if (token.kind == TokenKind::kSymbol && text == "(") {
            ++depth;
        } else if (token.kind == TokenKind::kSymbol && text == ")") {
            --depth;
        } else if (depth == 0 && token.kind == TokenKind::kKeyword) {
            for (std::string_view word : {"not", "and", "or", "xor", "eqv", "imp"}) {
                if (is_keyword(token, condition, word)) {
                    return std::nullopt;
                }
            }
        } else if (depth == 0 && token.kind == TokenKind::kSymbol && is_relation_character(text)) {
            if (found) {
                return std::nullopt;
            }
            std::size_t end = i + 1;
            while (end < tokens.size() && tokens[end].kind == TokenKind::kSymbol &&
                   is_relation_character(tokens[end].text_in(condition))) {
                ++end;
            }
            found = std::pair{token.start, tokens[end - 1].start + tokens[end - 1].length};
            i = end - 1;
        }
    }
    return depth == 0 ? found : std::nullopt;
}

}  // namespace

bool kirn_copies_condition(std::string_view condition) {
    if (condition.empty() || condition.size() > kLongestCondition || condition.back() == '|') {
        return false;
    }
    // kirn takes a first word REM for a comment, whatever follows it.
    return !common::equals_folded(condition.substr(0, 3), "rem");
}

std::string negated_condition(std::string_view condition) {
    if (const auto comparison = single_comparison(condition)) {
        const std::string_view relation =
            condition.substr(comparison->first, comparison->second - comparison->first);
        for (const auto& [from, to] : kOpposites) {
            if (relation == from) {
                return std::string(condition.substr(0, comparison->first)) + std::string(to) +
                       std::string(condition.substr(comparison->second));
            }
        }
    }
    return "(" + std::string(condition) + ")=0";
}

}  // namespace importer
