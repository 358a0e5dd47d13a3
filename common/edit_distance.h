#pragma once

#include <string_view>

namespace common {

// Whether one edit makes b of a: a character put in, left out or changed,
// or two neighbours swapped, as a typing slip does. Equal texts are no edit
// apart. Characters are compared exactly; fold first for any letter case.
bool one_edit_apart(std::string_view a, std::string_view b);

}  // namespace common
