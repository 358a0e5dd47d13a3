#pragma once

#include <string_view>

namespace translator {

// The words that a label reference follows: the reference keywords, and
// THEN and ELSE, after which a label is a jump too.
inline constexpr std::string_view kReferenceKeywords = "restore.resume.return.goto.gosub.then.else";

// False when no word of the line can be such a word or RUN (whose label
// is resolved too), so that the line needs no examination: every word of
// the text above holds four characters in a row of it. True may be a false
// alarm; false never is.
bool may_hold_reference(std::string_view line);

// False when the line holds no "GO" (any letter case) followed by a blank,
// the start of GO TO and GO SUB, which the interpreter takes for GOTO and
// GOSUB and which the test above cannot see across the blank.
bool may_hold_go_to(std::string_view line);

}  // namespace translator
