#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/diagnostic_table.h"
#include "common/dialect.h"
#include "importer/basic_program.h"

namespace importer {

// A line of a listing that is no program line, as an editor counts lines.
struct ListingError {
    int input_line = 0;
    common::Message message;
};

struct Listing {
    BasicProgram program;
    std::vector<ListingError> errors;
};

// Reads a program listing as the interpreter loads one: each line a line
// number (0 to the dialect's highest) and its text; CR, LF and CR LF each end a line, so
// CR CR LF ends one and leaves a blank one; byte 26 ends the text. The
// lines are sorted by their numbers, a number given again replaces the
// earlier line, and a number without text deletes its line. Every other
// byte is a character of its line, control characters too, as they are
// to the interpreter. Blank lines are passed over; any other line that
// does not start with a line number is an error, and so is a NUL, after
// which the rest of a file, taken for binary, is not read.
Listing read_listing(std::string_view bytes, const common::Dialect& dialect = common::gw_basic());

}  // namespace importer
