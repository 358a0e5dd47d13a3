#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "importer/line_references.h"
#include "importer/missing_line.h"
#include "importer/statement_words.h"

namespace importer {

// How far the words of a line are taken apart: every keyword from the
// names, numbers and keywords it touches, or, where a line would grow too
// long for kirn, only the jump keywords that kirn must see as words.
enum class Separation { kKeywords, kJumpsOnly };

// The label of a line: the prefix and the line's number ("L470").
std::string label_name(std::string_view prefix, long number);

// The text of a line as structured source: each reference replaced by its
// label, each stop (in the order of the tokens, none holding a reference)
// by its statement, set off by blanks, and a blank put between words that
// kirn would otherwise read as one. Nothing else changes: strings,
// comments and DATA items stay as they are.
std::string rewrite_line(std::string_view text, const std::vector<Token>& tokens,
                         const std::vector<LineReference>& references,
                         const std::vector<TokenReplacement>& stops, std::string_view prefix,
                         Separation separation);

}  // namespace importer
