#pragma once

#include <string_view>

namespace translator {

// True when the word, in any letter case, is a keyword of the interpreter's
// BASIC (a statement, function or operator word), which a user may write
// as the first word of a line and mean as BASIC rather than as a label.
bool is_basic_keyword(std::string_view word);

}  // namespace translator
