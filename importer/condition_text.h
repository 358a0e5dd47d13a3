#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace importer {

// Whether kirn copies the condition of a structure line into its IF line
// exactly: no comment for it to refuse, nothing it reads as a join, and
// short enough that the IF line it makes stays within a BASIC line.
bool kirn_copies_condition(std::string_view condition);

// A condition that holds exactly when the one given does not, for `when`,
// whose IF NOT(...) would otherwise apply NOT bit by bit: a single
// comparison gets the opposite comparison ("X>1" is "X<=1"), anything
// else is compared with zero ("(X)=0").
std::string negated_condition(std::string_view condition);

}  // namespace importer
