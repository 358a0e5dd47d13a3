/*
 * Classifies a reference by the nearest word before it that is not part of a number list. GOTO and
 * GOSUB need a second look back through their statement, because behind ON and a trap word they
 * only set a handler. Whatever matches no named case counts as a jump.
 */
#include "importer/reference_kinds.h"

#include <array>

#include "common/fold_case.h"

namespace importer {
namespace {

// Matched against the first word after ON: KEY in ON KEY(1) GOSUB 100 marks a trap, while X in ON
// X GOSUB 100 leaves a list of calls.
constexpr std::array<std::string_view, 7> kTrapWords = {"error", "key",  "timer", "com",
                                                        "pen",   "play", "strig"};

bool is_skipped(const Token& token, std::string_view text) {
    return token.kind == TokenKind::kBlank || token.kind == TokenKind::kNumber ||
           (token.kind == TokenKind::kSymbol && token.text_in(text) == ",");
}

// Whether the statement holding the token at index is ON followed by a
// trap word: its GOTO or GOSUB sets a trap instead of going anywhere now.
bool in_trap_statement(std::string_view text, const std::vector<Token>& tokens, std::size_t index) {
    // Only a colon bounds this walk, not THEN or ELSE, so the ON of IF A THEN ON ERROR GOTO 100 is
    // still reached. The nearest ON decides.
    while (index > 0 && tokens[index - 1].kind != TokenKind::kColon) {
        --index;
        if (!is_keyword(tokens[index], text, "on")) {
            continue;
        }
        std::size_t after = index + 1;
        while (after < tokens.size() && tokens[after].kind == TokenKind::kBlank) {
            ++after;
        }
        for (std::string_view word : kTrapWords) {
            if (after < tokens.size() && is_keyword(tokens[after], text, word)) {
                return true;
            }
        }
        return false;
    }
    return false;
}

}  // namespace

ReferenceKind kind_of_reference(std::string_view text, const std::vector<Token>& tokens,
                                const LineReference& reference) {
    std::size_t index = reference.token;
    // Passing over numbers and commas gives all entries of a list the same kind: from 30 in ON X
    // GOTO 10,20,30 the walk goes back to GOTO.
    while (index > 0 && is_skipped(tokens[index - 1], text)) {
        --index;
    }
    if (index == 0) {
        return ReferenceKind::kJump;
    }
    const std::string word = common::fold_case(tokens[index - 1].text_in(text));
    // TO and SUB are the second halves of GO TO and GO SUB; the GO itself is not checked here.
    if (word == "gosub" || word == "sub" || word == "goto" || word == "to") {
        if (in_trap_statement(text, tokens, index - 1)) {
            return ReferenceKind::kTrap;
        }
        return word == "gosub" || word == "sub" ? ReferenceKind::kCall : ReferenceKind::kJump;
    }
    if (word == "resume") {
        return ReferenceKind::kResume;
    }
    if (word == "restore") {
        return ReferenceKind::kRestore;
    }
    // THEN, ELSE, RETURN and RUN end up here.
    return ReferenceKind::kJump;
}

}  // namespace importer
