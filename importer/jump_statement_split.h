#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "importer/statement_words.h"

namespace importer {

// A line taken apart before its last statement: the statements before it
// as one line, and the jump that ends it.
struct StatementSplit {
    std::string head;
    std::string jump;
};

// The line split before its last statement when that statement is a jump
// that blocks are recovered from (IF c THEN n, GOTO n, RETURN) and the
// split keeps what every colon means: nothing before the jump is an IF
// or ELSE, which would own the rest of the line, or a comment, and the
// statements before it do something and run on into it. Splitting at a
// colon keeps the order of the statements, so NEXT, RETURN and RESUME
// NEXT still go on with the same one.
std::optional<StatementSplit> split_before_jump(std::string_view text,
                                                const std::vector<Token>& tokens,
                                                const common::Dialect& dialect);

}  // namespace importer
