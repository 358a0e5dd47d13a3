#pragma once

#include <string_view>

namespace translator {

// The 17 structure keywords by number; 0 is no keyword. The numbers are
// also the kinds of control-stack entries (0 and -1 are bottom entries).
enum Keyword : int {
    kNoKeyword = 0,
    kProc = 1,
    kProg = 2,
    kWhen = 3,
    kUnless = 4,
    kRepeat = 5,
    kLoop = 6,
    kSwitch = 7,
    kCase = 8,
    kElse = 9,
    kBreak = 10,
    kEndp = 11,
    kPend = 12,
    kEndw = 13,
    kEndu = 14,
    kUntil = 15,
    kEndl = 16,
    kEndc = 17,
};

inline constexpr int kKeywordCount = 17;

// The keyword number of a first word: any letter case, as a whole word, and
// a keyword padded with dots up to seven characters counts too. 0 otherwise.
int recognise_keyword(std::string_view word);

// The seven-character cell of a keyword ("when...", "unless."): the text
// by which diagnostics name it.
std::string_view keyword_cell(int keyword);

// The keyword that closes a construct opened by keywords 1 to 10.
int closer_of(int keyword);

}  // namespace translator
