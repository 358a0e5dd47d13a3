/*
 * Finds the loop statements in a line's tokens and tells whether a sequence of them is balanced.
 * loop_statements takes a keyword only where a statement can begin and lists a NEXT once for each
 * loop it closes. loops_closed_within can then match openers and closers one to one, without
 * looking at the text again.
 */
#include "importer/loop_statements.h"

namespace importer {
namespace {

// FOR in OPEN ... FOR INPUT and NEXT in RESUME NEXT are no loop
// statements: these begin a statement, or follow THEN or ELSE.
bool begins_statement(std::string_view text, const std::vector<Token>& tokens, std::size_t index) {
    // The nearest token that is no blank decides. In OPEN F$ FOR INPUT that is F$, so FOR is
    // passed over; in THEN FOR it is THEN, so FOR counts. With nothing but blanks before it, the
    // keyword begins the line.
    while (index > 0) {
        const Token& before = tokens[--index];
        if (before.kind == TokenKind::kBlank) {
            continue;
        }
        return before.kind == TokenKind::kColon || is_keyword(before, text, "then") ||
               is_keyword(before, text, "else");
    }
    return true;
}

// NEXT I, J closes two loops: one for each comma before the statement ends.
std::size_t loops_closed_by_next(std::string_view text, const std::vector<Token>& tokens,
                                 std::size_t index) {
    // Starts at one because a NEXT without a variable still closes a loop; NEXT I, J, K has two
    // commas and gives three.
    std::size_t closed = 1;
    for (++index; index < tokens.size(); ++index) {
        const Token& token = tokens[index];
        if (token.kind == TokenKind::kColon || token.kind == TokenKind::kComment ||
            is_keyword(token, text, "else")) {
            break;
        }
        if (token.kind == TokenKind::kSymbol && token.text_in(text) == ",") {
            ++closed;
        }
    }
    return closed;
}

}  // namespace

std::vector<LoopStatement> loop_statements(std::string_view text,
                                           const std::vector<Token>& tokens) {
    std::vector<LoopStatement> found;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != TokenKind::kKeyword || !begins_statement(text, tokens, i)) {
            continue;
        }
        if (is_keyword(tokens[i], text, "for")) {
            found.push_back(LoopStatement::kFor);
        } else if (is_keyword(tokens[i], text, "while")) {
            found.push_back(LoopStatement::kWhile);
        } else if (is_keyword(tokens[i], text, "wend")) {
            found.push_back(LoopStatement::kWend);
        } else if (is_keyword(tokens[i], text, "next")) {
            found.insert(found.end(), loops_closed_by_next(text, tokens, i), LoopStatement::kNext);
        }
    }
    return found;
}

bool loops_closed_within(const std::vector<LoopStatement>& statements) {
    // The loops still open, innermost last. FOR, WHILE, WEND, NEXT empties it, while FOR, WHILE,
    // NEXT fails at NEXT because the WHILE is on top. An empty list of statements counts as
    // closed.
    std::vector<LoopStatement> open;
    for (const LoopStatement statement : statements) {
        if (statement == LoopStatement::kFor || statement == LoopStatement::kWhile) {
            open.push_back(statement);
            continue;
        }
        const LoopStatement opener =
            statement == LoopStatement::kNext ? LoopStatement::kFor : LoopStatement::kWhile;
        // The empty test must come first, as back() on an empty vector is undefined.
        if (open.empty() || open.back() != opener) {
            return false;
        }
        open.pop_back();
    }
    return open.empty();
}

}  // namespace importer
