#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "importer/statement_words.h"

namespace importer {

// A line that is nothing but IF c THEN n, IF c GOTO n or IF c THEN GOTO n:
// the condition as written and the line number it jumps to.
struct ConditionalJump {
    std::string condition;
    long target = 0;
};

// The lines that blocks are recovered from, each read whole: anything
// else on the line (a second statement, an ELSE, a comment) makes it no
// such line, so that replacing the line drops nothing. A number past the
// highest line number is no line to jump to.
std::optional<ConditionalJump> conditional_jump_line(std::string_view text,
                                                     const std::vector<Token>& tokens,
                                                     long highest_line_number);
std::optional<long> goto_line(std::string_view text, const std::vector<Token>& tokens,
                              long highest_line_number);
bool is_return_line(std::string_view text, const std::vector<Token>& tokens);

// Whether the program never runs on from the end of the line into the
// next: no IF on it, and its last statement is END, STOP, SYSTEM, RETURN
// or GOTO.
bool ends_the_flow(std::string_view text, const std::vector<Token>& tokens);

// A line that does nothing when run: a whole comment, or nothing but
// colons and blanks.
bool does_nothing(const std::vector<Token>& tokens);

}  // namespace importer
