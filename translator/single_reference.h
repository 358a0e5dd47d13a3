#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "common/dialect.h"

namespace translator {

// Most scratch lines that name a label have one of a few forms: the jumps
// that pass one writes, "GOTO x", "IF NOT(c) GOTO x" and "IF(c) GOTO x",
// and plain "GOSUB x" and "RESTORE x". When x is one word of ordinary
// characters (not "else") and c holds no parenthesis, quote or code 7, pass
// two's word-by-word examination of such a line is known beforehand: it
// finds no keyword but the last one, and replaces x alone. This gives where
// x starts, or nothing for any other line, which then takes the
// examination.
std::optional<std::size_t> single_reference(std::string_view text,
                                            const common::CommentForms& comments);

}  // namespace translator
