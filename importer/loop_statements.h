#pragma once

#include <string_view>
#include <vector>

#include "importer/statement_words.h"

namespace importer {

// The FOR, NEXT, WHILE and WEND statements of a line in their order; a
// NEXT that names several variables closes as many loops, one kNext each.
enum class LoopStatement { kFor, kNext, kWhile, kWend };

std::vector<LoopStatement> loop_statements(std::string_view text, const std::vector<Token>& tokens);

// Whether the statements, read in order, open and close their loops among
// themselves: every NEXT and WEND closes a loop opened here and of its
// kind, and no loop is left open.
bool loops_closed_within(const std::vector<LoopStatement>& statements);

}  // namespace importer
