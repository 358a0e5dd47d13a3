#pragma once

#include <string>
#include <string_view>

#include "translator/keyword_table.h"

namespace translator {

// The texts of the diagnostics and notes that point to what was meant: a
// misspelt structure keyword or label, the block a closer meets, a macro
// call that no macro processor expands. Each text is made here alone.
namespace guidance_texts {

// A word as the texts name it: 'word'.
std::string quoted(std::string_view word);

// The first word of a plain line, one slip from a structure keyword.
std::string keyword_typo(std::string_view word, Keyword meant);
// A note to a missing label: the defined label one slip from it.
std::string label_meant(std::string_view defined);
// A statement that closes a block, or stands inside one (else, case,
// break), and finds another kind of block open innermost: innermost is
// that block's opener, needed the one the statement belongs to.
std::string wrong_innermost_block(Keyword statement, Keyword needed, Keyword innermost);
// The note at the opening line of that block.
std::string innermost_block_opens(Keyword innermost);
// A line of structured source that begins with a macro call.
std::string unexpanded_macro(std::string_view first_word);

}  // namespace guidance_texts

}  // namespace translator
