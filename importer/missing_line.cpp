/*
 * Works backwards from a line-number token to the word that uses it, then to the first token that
 * ERROR 8 must replace. The last token replaced is the number itself, so whatever follows it on
 * the line stays. A result without a value makes the caller count the reference as lost.
 */
#include "importer/missing_line.h"

#include "common/fold_case.h"
#include "importer/reference_kinds.h"

namespace importer {
namespace {

constexpr std::string_view kStop = "ERROR 8";

bool is_branch(const Token& token, std::string_view text) {
    return is_keyword(token, text, "then") || is_keyword(token, text, "else");
}

// Nothing before the token but the start of its statement.
bool starts_statement(std::string_view text, const std::vector<Token>& tokens, std::size_t index) {
    // THEN and ELSE begin a statement as a colon does, so the GOTO in IF A THEN GOTO 900 passes.
    const std::optional<std::size_t> before = previous_significant(tokens, index);
    return !before || tokens[*before].kind == TokenKind::kColon || is_branch(tokens[*before], text);
}

// The ON that the statement holding the token begins with, if any.
std::optional<std::size_t> on_of_statement(std::string_view text, const std::vector<Token>& tokens,
                                           std::size_t index) {
    // The walk ends at a colon, THEN or ELSE, so that the ON of an earlier statement is not taken:
    // in ON X GOTO 10:GOTO 900 the second GOTO finds none.
    while (index > 0) {
        --index;
        if (tokens[index].kind == TokenKind::kColon || is_branch(tokens[index], text)) {
            return std::nullopt;
        }
        if (is_keyword(tokens[index], text, "on")) {
            return index;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<TokenReplacement> undefined_line_stop(std::string_view text,
                                                    const std::vector<Token>& tokens,
                                                    const LineReference& reference) {
    const std::optional<std::size_t> before = previous_significant(tokens, reference.token);
    if (!before) {
        return std::nullopt;
    }
    if (is_branch(tokens[*before], text)) {
        return TokenReplacement{reference.token, reference.token, std::string(kStop)};
    }
    std::size_t jump = *before;
    const std::string word = common::fold_case(tokens[jump].text_in(text));
    // GO TO and GO SUB are two words. The replacement must start at GO, or a stray GO would be
    // left, while word keeps TO or SUB for the last test below.
    if (word == "to" || word == "sub") {
        const std::optional<std::size_t> go = previous_significant(tokens, jump);
        if (!go || !common::equals_folded(tokens[*go].text_in(text), "go")) {
            return std::nullopt;
        }
        jump = *go;
    } else if (word != "goto" && word != "gosub" && word != "restore") {
        // The second and later numbers of an ON list leave here too, since a comma stands before
        // them.
        return std::nullopt;
    }
    // This must precede the tests below, where the GOTO of ON ERROR GOTO 900 would pass for that
    // of an IF.
    if (const std::optional<std::size_t> on = on_of_statement(text, tokens, jump)) {
        if (kind_of_reference(text, tokens, reference) != ReferenceKind::kTrap) {
            return std::nullopt;  // an ON list
        }
        return TokenReplacement{*on, reference.token, std::string(kStop)};
    }
    if (starts_statement(text, tokens, jump)) {
        return TokenReplacement{jump, reference.token, std::string(kStop)};
    }
    if (word == "goto" || word == "to") {
        // IF A GOTO 900 is tokens 0 to 6 with its blanks; 4 to 6 are replaced, giving IF A THEN
        // ERROR 8.
        return TokenReplacement{jump, reference.token,
                                "THEN " + std::string(kStop)};  // IF c GOTO n
    }
    return std::nullopt;
}

}  // namespace importer
