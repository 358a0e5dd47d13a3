#pragma once

#include <string_view>

namespace translator {

// The 17 structure keywords by number. The numbers are also the kinds of
// control-stack entries, with two kinds of bottom entry below them.
enum class Keyword : int {
    kStackEmpty = -1,  // what a pop from the empty stack gives
    kNoKeyword = 0,    // also the bottom entry of the stack
    kProc = 1,
    kProg,
    kWhen,
    kUnless,
    kRepeat,
    kLoop,
    kSwitch,
    kCase,
    kElse,
    kBreak,
    kEndp,
    kPend,
    kEndw,
    kEndu,
    kUntil,
    kEndl,
    kEndc,
};

// The keyword of a first word: any letter case, as a whole word, and a
// keyword padded with dots up to seven characters counts too.
// Keyword::kNoKeyword otherwise.
Keyword recognise_keyword(std::string_view word);

// The seven-character cell of a keyword ("when...", "unless."): the text
// by which diagnostics name it.
std::string_view keyword_cell(Keyword keyword);

// A keyword as the user writes it: its cell without the dots ("when").
std::string_view keyword_word(Keyword keyword);

// The first keyword that one slip of typing (common::one_edit_apart) makes
// of the word, in any letter case ("unles", "ENDPP"); kNoKeyword for none.
Keyword keyword_one_edit_from(std::string_view word);

// The keyword that closes a construct opened by proc up to break.
Keyword closer_of(Keyword keyword);

// True for the keywords that open a construct (proc up to break).
constexpr bool opens_construct(Keyword keyword) {
    return keyword >= Keyword::kProc && keyword <= Keyword::kBreak;
}

}  // namespace translator
