#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace translator {

// Pass one writes its jumps to generated labels as "GOTO @n",
// "IF NOT(c) GOTO @n" and "IF(c) GOTO @n". When a scratch line has one of
// these forms and c holds no parenthesis, quote or code 7, pass two's word
// by word examination of the line is known beforehand: it finds no keyword
// but the last GOTO and replaces "@n" alone. This gives where "@n" starts,
// or nothing for any other line, which then takes the examination.
std::optional<std::size_t> generated_jump_reference(std::string_view text);

}  // namespace translator
