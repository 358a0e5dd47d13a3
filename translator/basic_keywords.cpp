/*
 * Tells whether a word is in a fixed table of reserved words by folding its case and then halving
 * the table. The search relies on the entries being lower case and in rising order. Compilation
 * checks the order but not the case, so a new entry has to be typed in lower case to be found.
 */
#include "translator/basic_keywords.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/fold_case.h"

namespace translator {
namespace {

// The reserved words of GW-BASIC, lower case and sorted, so that a word is
// one binary search.
constexpr std::array<std::string_view, 162> kKeywords = {
    "abs",    "and",   "asc",    "atn",   "auto",    "beep",    "bload",   "bsave",  "call",
    "cdbl",   "chain", "chdir",  "chr$",  "cint",    "circle",  "clear",   "close",  "cls",
    "color",  "com",   "common", "cont",  "cos",     "csng",    "csrlin",  "cvd",    "cvi",
    "cvs",    "data",  "date$",  "def",   "defdbl",  "defint",  "defsng",  "defstr", "delete",
    "dim",    "draw",  "edit",   "else",  "end",     "environ", "eof",     "eqv",    "erase",
    "erdev",  "erl",   "err",    "error", "exp",     "field",   "files",   "fix",    "for",
    "fre",    "get",   "gosub",  "goto",  "hex$",    "if",      "imp",     "inkey$", "inp",
    "input",  "instr", "int",    "ioctl", "key",     "kill",    "left$",   "len",    "let",
    "line",   "list",  "llist",  "load",  "loc",     "locate",  "lof",     "log",    "lpos",
    "lprint", "lset",  "merge",  "mid$",  "mkd$",    "mkdir",   "mki$",    "mks$",   "mod",
    "motor",  "name",  "new",    "next",  "not",     "oct$",    "off",     "on",     "open",
    "option", "or",    "out",    "paint", "palette", "pcopy",   "peek",    "pen",    "play",
    "pmap",   "point", "poke",   "pos",   "preset",  "print",   "pset",    "put",    "randomize",
    "read",   "rem",   "renum",  "reset", "restore", "resume",  "return",  "right$", "rmdir",
    "rnd",    "rset",  "run",    "save",  "screen",  "sgn",     "shell",   "sin",    "sound",
    "space$", "spc",   "sqr",    "stop",  "str$",    "strig",   "string$", "swap",   "system",
    "tab",    "tan",   "then",   "time$", "timer",   "troff",   "tron",    "using",  "val",
    "varptr", "view",  "wait",   "wend",  "while",   "width",   "window",  "write",  "xor",
};

// Comparing neighbours with a strict less-than rejects duplicates as well as disorder. The dollar
// sign sorts before letters, so "str$" precedes "strig". An array size larger than the list fails
// too, because the unfilled entries are empty and would follow "xor".
constexpr bool sorted_and_unique() {
    for (std::size_t i = 1; i < kKeywords.size(); ++i) {
        if (!(kKeywords[i - 1] < kKeywords[i])) {
            return false;
        }
    }
    return true;
}
static_assert(sorted_and_unique(), "the keyword list must stay sorted for its search");

}  // namespace

// Only a whole entry matches: "CHR$" is found, but "chr" without its dollar sign is not, nor is an
// empty word.
bool is_basic_keyword(std::string_view word) {
    const std::string folded = common::fold_case(word);
    return std::binary_search(kKeywords.begin(), kKeywords.end(), std::string_view(folded));
}

}  // namespace translator
