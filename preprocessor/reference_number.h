#pragma once

#include <string_view>

namespace preprocessor {

// The numeric value that the text inside an argument reference begins with,
// read as BASIC reads a number: blanks, tabs and line feeds are passed over
// wherever they stand; an optional sign, decimal digits with at most one
// point and an optional exponent (E or D, either case); or &H and hex
// digits, or & with an optional O and octal digits. Reading stops at the
// first character that cannot continue the number; text that does not begin
// with one reads as 0. Values too large for a double read as infinity.
double read_reference_number(std::string_view text);

}  // namespace preprocessor
