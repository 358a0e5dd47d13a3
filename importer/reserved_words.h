#pragma once

#include <string_view>

namespace importer {

// Whether the word, in any letter case, is a reserved word of the
// interpreter: a keyword spelled with its "$" where it has one ("LEFT$").
bool is_reserved_word(std::string_view word);

}  // namespace importer
