#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "importer/basic_program.h"
#include "importer/line_references.h"
#include "importer/statement_words.h"

namespace importer {

// A program line as the conversion has read it.
struct ReadLine {
    const ProgramLine* line = nullptr;
    const std::vector<Token>* tokens = nullptr;
    const std::vector<LineReference>* references = nullptr;
};

// What the structured source makes of one program line.
struct LineShape {
    std::vector<std::string> before;         // structure lines, outermost first
    bool labelled = false;                   // a label line before the line
    std::optional<std::string> replacement;  // a structure line for the line
    std::vector<std::string> after;          // structure lines, innermost first
};

// Each line labelled as it is targeted (by line number), nothing recovered.
std::vector<LineShape> plain_shapes(const std::vector<ReadLine>& lines,
                                    const std::vector<bool>& targeted);

// The blocks that provably do what the jumps they replace do, and the
// shape of every line with them: a conditional jump forward over lines
// that nothing else enters becomes unless/endu (with a GOTO over a second
// branch, when/else/endw), a conditional jump back repeat/endl unless, a
// jump back to a conditional exit loop unless/endl, and a subroutine that
// only GOSUB enters and nothing runs into proc/endp. The lines are
// the whole program's, in its order; a program line may stand as several
// lines of its number, of which a jump to it enters the first.
std::vector<LineShape> recover_blocks(const std::vector<ReadLine>& lines, std::string_view prefix,
                                      long highest_line_number);

}  // namespace importer
