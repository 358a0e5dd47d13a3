#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/diagnostic_table.h"
#include "common/dialect.h"

namespace importer {

// A line's text with the bytes that would break its translated line
// (breaks_translated_line: CR, LF, byte 26, found only in a tokenized
// program) written so that the program means the same, and what could
// not be.
struct MendedText {
    std::string text;
    std::vector<common::Message> warnings;
    std::vector<common::Message> errors;  // the line cannot be carried over
};

// A string that stands where an expression may is written as the same
// value, joined from its pieces and CHR$ of each such byte, in
// parentheses: "A<CR>B" becomes ("A"+CHR$(13)+"B"), "<CR>" CHR$(13). Each such byte is
// left out of a comment, with a warning, as it would end the line or the
// text there. Where CHR$ cannot stand (a DATA item, the prompt of INPUT or
// LINE INPUT, a string after a keyword that takes no expression there),
// the line is an error. The line is read with the dialect's words.
MendedText mend_line_breaking_bytes(std::string_view text,
                                    const common::Dialect& dialect = common::gw_basic());

}  // namespace importer
