#pragma once

#include <string_view>

#include "common/fold_case.h"

namespace preprocessor {

// What the first word of a line makes of it. Handle line dispatches on it,
// a macro definition looks for the body end with it, and the body store
// tells with it which lines are only ever written or dropped.
struct LineRole {
    enum class Kind {
        kIf,                 // $if
        kElse,               // $else
        kEnd,                // $end
        kSubroutineRequest,  // $$name
        kMacroCall,          // $name
        kMacroDefinition,    // macro
        kLibrary,            // library
        kBodyEnd,            // endm: ends a body being defined, else written
        kWritten,            // any other word: written while the switch is on
    };
    Kind kind = Kind::kWritten;
    // For a macro call or a subroutine request: the name after the "$" or
    // "$$", as written (not folded).
    std::string_view name;

    // Such a line is never acted on: it is written or dropped.
    bool only_written() const { return kind == Kind::kWritten || kind == Kind::kBodyEnd; }
};

inline constexpr std::string_view kCallPrefix = "$";
inline constexpr std::string_view kSubroutinePrefix = "$$";

// The first word compared in any letter case; the name is a view into it.
// Handle line asks for every line it dispatches: called, not inlined, this
// costs a large run over 1% of its instructions.
[[gnu::always_inline]] inline LineRole role_of_first_word(std::string_view word) {
    using Kind = LineRole::Kind;
    using common::equals_folded;
    if (!word.starts_with(kCallPrefix)) {
        if (equals_folded(word, "macro")) {
            return {Kind::kMacroDefinition, {}};
        }
        if (equals_folded(word, "library")) {
            return {Kind::kLibrary, {}};
        }
        if (equals_folded(word, "endm")) {
            return {Kind::kBodyEnd, {}};
        }
        return {Kind::kWritten, {}};
    }
    if (equals_folded(word, "$if")) {
        return {Kind::kIf, {}};
    }
    if (equals_folded(word, "$else")) {
        return {Kind::kElse, {}};
    }
    if (equals_folded(word, "$end")) {
        return {Kind::kEnd, {}};
    }
    if (word.starts_with(kSubroutinePrefix)) {
        return {Kind::kSubroutineRequest, word.substr(kSubroutinePrefix.size())};
    }
    return {Kind::kMacroCall, word.substr(kCallPrefix.size())};
}

// Only a word that begins with "$" or with the first letter of "macro" or
// "library" can make a line act: a line whose first word begins otherwise is
// only written, and need not be taken apart to find that out.
inline bool may_act(char first_character) {
    switch (first_character) {
        case '$':
        case 'm':
        case 'M':
        case 'l':
        case 'L':
            return true;
        default:
            return false;
    }
}

}  // namespace preprocessor
