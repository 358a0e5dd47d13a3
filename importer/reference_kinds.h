#pragma once

#include <string_view>
#include <vector>

#include "importer/line_references.h"
#include "importer/statement_words.h"

namespace importer {

// How a line-number reference reaches its line, as far as recovering
// blocks must tell: a jump (GOTO, THEN, ELSE, ON ... GOTO, RETURN n,
// RUN n), a subroutine call (GOSUB, ON ... GOSUB), a trap (ON ERROR GOTO,
// an event trap's GOSUB), a RESUME or a RESTORE.
enum class ReferenceKind { kJump, kCall, kTrap, kResume, kRestore };

ReferenceKind kind_of_reference(std::string_view text, const std::vector<Token>& tokens,
                                const LineReference& reference);

}  // namespace importer
