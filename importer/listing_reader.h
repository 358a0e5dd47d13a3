#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "importer/basic_program.h"

namespace importer {

// A line of a listing that is no program line, as an editor counts lines.
struct ListingError {
    int input_line = 0;
    std::string text;
};

struct Listing {
    BasicProgram program;
    std::vector<ListingError> errors;
};

// Reads a program listing as the interpreter loads one: each line a line
// number (0 to 65529) and its text, CR LF or LF line ends, byte 26 the end
// of the text. The lines are sorted by their numbers, a number given again
// replaces the earlier line, and a number without text deletes its line.
// Blank lines are passed over; any other line that does not start with a
// line number, or holds a control character, is an error.
Listing read_listing(std::string_view bytes);

}  // namespace importer
