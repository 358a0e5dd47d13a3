#pragma once

#include <optional>
#include <string>

#include "common/dialect.h"

namespace importer {

// The line of structured source that kirn's pass one reads as exactly the
// statement line given: each of kirn's line rules that would read it
// otherwise gets the smallest change to the text that keeps the
// statement. kirn's own reading decides, so that the guards follow its
// rules exactly:
// - a line of fewer than three characters, which kirn drops, is indented
//   to three;
// - a string left open at the end of the line whose last character kirn
//   would trim (a blank), or read as a mark (":" of a label, "|" of a
//   join), gets its closing quote;
// - a final "|", which joins the next line, gets a ":" after it;
// - a first word ending in ":", a label to kirn, gets a blank before that
//   colon ("CLS : PRINT");
// - a first word that kirn takes for a structure keyword or a comment
//   ("LOOP=5", "REMARK=5") gets LET before it when an assignment follows,
//   and a ":" otherwise;
// - a first character "+" or "-", an include line to kirn, gets a ":"
//   before it.
// Whole comment lines (' or REM) are left as they are: kirn writes
// nothing for them. Nothing when the line cannot be read by kirn whole,
// as it is longer than the dialect's longest line.
std::optional<std::string> guard_for_kirn(std::string line,
                                          const common::Dialect& dialect = common::gw_basic());

// A byte that no line of the translated program can hold as it stands:
// kirn ends its text at byte 26 and a line at CR, and the interpreter,
// loading what kirn writes, ends a line at CR and at LF. (kirn drops NUL,
// which no program line holds, and makes a tab a blank, of which the
// import warns.)
bool breaks_translated_line(char byte);

}  // namespace importer
