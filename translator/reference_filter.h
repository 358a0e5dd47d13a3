#pragma once

#include <string_view>

namespace translator {

// The words that a label reference follows: the reference keywords, and
// THEN and ELSE, after which a label is a jump too.
inline constexpr std::string_view kReferenceKeywords = "restore.resume.return.goto.gosub.then.else";

// False when no word of the line can be such a word, so that the line
// needs no examination: every one holds four characters in a row of the
// text above. True may be a false alarm; false never is.
bool may_hold_reference(std::string_view line);

}  // namespace translator
