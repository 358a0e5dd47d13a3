/*
 * Splits a line at its last colon into the statements before it and the jump that closes it. The
 * tokens passed in serve to find the colon and to rule out lines where it cannot be a clean cut.
 * Both parts are then trimmed and tokenized again, as positions in the whole line do not fit them,
 * and judged by the tests for jump lines.
 */
#include "importer/jump_statement_split.h"

#include "importer/jump_lines.h"

namespace importer {
namespace {

std::string_view trimmed(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(" \t");
    // Without this return, substr would throw for a text of blanks alone.
    if (begin == std::string_view::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(" \t") + 1 - begin);
}

// Whether a token before the last colon changes what that colon means or
// whether the line runs on to the statement after it.
bool owns_the_rest(const Token& token, std::string_view text) {
    if (token.kind == TokenKind::kComment || is_open_string(token, text)) {
        return true;
    }
    // In "IF A THEN B=1: GOTO 50" the GOTO belongs to the IF, and splitting would make it run when
    // A is false too.
    for (std::string_view word : {"if", "then", "else"}) {
        if (is_keyword(token, text, word)) {
            return true;
        }
    }
    return false;
}

bool is_jump(std::string_view text, const common::Dialect& dialect) {
    const std::vector<Token> tokens = read_tokens(text, dialect);
    const long highest = dialect.limits.highest_line_number;
    return conditional_jump_line(text, tokens, highest) || goto_line(text, tokens, highest) ||
           is_return_line(text, tokens);
}

}  // namespace

std::optional<StatementSplit> split_before_jump(std::string_view text,
                                                const std::vector<Token>& tokens,
                                                const common::Dialect& dialect) {
    // The last colon wins: "A=1: B=2: GOTO 50" splits into "A=1: B=2" and "GOTO 50". The token
    // count stands for no colon.
    std::size_t colon = tokens.size();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == TokenKind::kColon) {
            colon = i;
        }
    }
    if (colon == tokens.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < colon; ++i) {
        if (owns_the_rest(tokens[i], text)) {
            return std::nullopt;
        }
    }
    // kirn trims the blanks that would end the head line, which belong to
    // the last item of a DATA statement there.
    const Token& before = tokens[colon - (colon > 0 ? 1 : 0)];
    if (before.kind == TokenKind::kData && (text[before.start + before.length - 1] == ' ' ||
                                            text[before.start + before.length - 1] == '\t')) {
        return std::nullopt;
    }
    const std::string_view head = trimmed(text.substr(0, tokens[colon].start));
    const std::string_view jump = trimmed(text.substr(tokens[colon].start + 1));
    const std::vector<Token> head_tokens = read_tokens(head, dialect);
    // After a head that ends the flow, such as "GOTO 10", the jump would never be reached. A line
    // that ends in a colon fails here as well, because its jump part is empty.
    if (does_nothing(head_tokens) || ends_the_flow(head, head_tokens) || !is_jump(jump, dialect)) {
        return std::nullopt;
    }
    return StatementSplit{std::string(head), std::string(jump)};
}

}  // namespace importer
