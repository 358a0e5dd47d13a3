#pragma once

#include <string_view>

namespace translator {

// The text whose 4- to 7-character pieces pass two takes for the keywords
// that a label reference follows.
inline constexpr std::string_view kReferenceKeywords = "restore.resume.return.goto.gosub";

// False when no word of the line can be a reference keyword, so that the
// line needs no examination: every keyword holds four characters in a row
// of the keyword text. True may be a false alarm; false never is.
bool may_hold_reference(std::string_view line);

}  // namespace translator
