#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/warnings.h"
#include "importer/statement_words.h"

namespace importer {

// A line number that a statement names as a jump target (or a RESTORE
// point): the token of its digits and the number they give.
struct LineReference {
    std::size_t token = 0;
    long number = 0;
};

// What one line of a program refers to, and what of it cannot be carried
// over to labels, as the texts of warnings.
struct LineReferences {
    std::vector<LineReference> references;
    std::vector<common::Message> warnings;
};

// Every line-number reference of a line: after GOTO, GO TO, GOSUB, GO SUB,
// THEN, ELSE, RESTORE, RESUME, RETURN and RUN, and in the lists of ON ...
// GOTO and ON ... GOSUB. ON ERROR GOTO 0, an event trap's GOSUB 0 and
// RESUME 0 name no line and are left out. Warned of: ERL compared with a
// line number, line numbers after LIST, LLIST, DELETE, EDIT, RENUM, AUTO,
// MERGE and CHAIN, and a jump whose target is no line number.
LineReferences find_line_references(std::string_view text, const std::vector<Token>& tokens,
                                    long highest_line_number);

}  // namespace importer
