#pragma once

#include <string_view>
#include <vector>

namespace translator {

// Where a BASIC line reads the line numbers of the program as it runs:
// ERL (the line of the last error) and TRON (the trace of each line that
// runs). Words are found in any letter case outside strings, also within a
// longer name, as the interpreter reads "IFERL=9" as IF ERL = 9.

// Whether the line holds ERL or TRON.
bool reads_line_numbers(std::string_view text);
// Whether the line holds TRON.
bool traces_line_numbers(std::string_view text);
// The numbers ERL is compared with in the line (ERL = 470, 470 <> ERL),
// before any apostrophe comment.
std::vector<int> erl_comparisons(std::string_view text);

}  // namespace translator
