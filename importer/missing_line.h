#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "importer/line_references.h"
#include "importer/statement_words.h"

namespace importer {

// A statement written in place of tokens first to last of a line.
struct TokenReplacement {
    std::size_t first = 0;
    std::size_t last = 0;
    std::string text;
};

// The error that the interpreter raises at a jump to a line that does not
// exist, raised where the jump stood: ERROR 8, "Undefined line number",
// with the same ERR for a trap. kirn takes every word after GOTO, GOSUB,
// RESTORE and in an ON list for a label, so no line number survives it;
// ERROR 8 is no reference to kirn.
//
// The statement takes the place of the jump (GOTO n, GO TO n, GOSUB n,
// RESTORE n), of the number after THEN or ELSE, or of a whole ON ERROR
// GOTO n or event trap, which the interpreter refuses when it sets them;
// IF c GOTO n gets THEN ERROR 8. Nothing for an ON list, whose other
// lines are still gone to, and for RETURN n, RESUME n and RUN n, whose
// errors come first from what the program has done (RETURN without
// GOSUB) or clear it (RUN).
std::optional<TokenReplacement> undefined_line_stop(std::string_view text,
                                                    const std::vector<Token>& tokens,
                                                    const LineReference& reference);

}  // namespace importer
