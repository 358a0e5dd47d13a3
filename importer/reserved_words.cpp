/*
 * Answers whether a word is reserved by folding its case and searching a sorted table. The search
 * is right only while the table is in strict byte order, so the order is checked when the program
 * is compiled and a misplaced entry stops the build.
 */
#include "importer/reserved_words.h"

#include <algorithm>
#include <array>

#include "common/fold_case.h"

namespace importer {
namespace {

// The reserved words of GW-BASIC, lower case and sorted for a binary search.
constexpr std::array<std::string_view, 184> kReservedWords = {
    "abs",    "access",    "and",    "append",  "as",     "asc",     "atn",      "auto",
    "base",   "beep",      "bload",  "bsave",   "call",   "cdbl",    "chain",    "chdir",
    "chr$",   "cint",      "circle", "clear",   "close",  "cls",     "color",    "com",
    "common", "cont",      "cos",    "csng",    "csrlin", "cvd",     "cvi",      "cvs",
    "data",   "date$",     "def",    "defdbl",  "defint", "defsng",  "defstr",   "delete",
    "dim",    "draw",      "edit",   "else",    "end",    "environ", "environ$", "eof",
    "eqv",    "erase",     "erdev",  "erdev$",  "erl",    "err",     "error",    "exp",
    "field",  "files",     "fix",    "fn",      "for",    "fre",     "get",      "gosub",
    "goto",   "hex$",      "if",     "imp",     "inkey$", "inp",     "input",    "input$",
    "instr",  "int",       "ioctl",  "ioctl$",  "key",    "kill",    "lcopy",    "left$",
    "len",    "let",       "line",   "list",    "llist",  "load",    "loc",      "locate",
    "lock",   "lof",       "log",    "lpos",    "lprint", "lset",    "merge",    "mid$",
    "mkd$",   "mkdir",     "mki$",   "mks$",    "mod",    "motor",   "name",     "new",
    "next",   "not",       "oct$",   "off",     "on",     "open",    "option",   "or",
    "out",    "output",    "paint",  "palette", "pcopy",  "peek",    "pen",      "play",
    "pmap",   "point",     "poke",   "pos",     "preset", "print",   "pset",     "put",
    "random", "randomize", "read",   "rem",     "renum",  "reset",   "restore",  "resume",
    "return", "right$",    "rmdir",  "rnd",     "rset",   "run",     "save",     "screen",
    "seg",    "sgn",       "shared", "shell",   "sin",    "sound",   "space$",   "spc",
    "sqr",    "step",      "stick",  "stop",    "str$",   "strig",   "string$",  "swap",
    "system", "tab",       "tan",    "term",    "then",   "time$",   "timer",    "to",
    "troff",  "tron",      "unlock", "using",   "usr",    "val",     "varptr",   "varptr$",
    "view",   "wait",      "wend",   "while",   "width",  "window",  "write",    "xor",
};

// The order is that of the characters' codes, where "$" comes before the letters: "str$" stands
// before "strig", and "environ" before "environ$" because a prefix sorts first.
constexpr bool sorted_and_unique() {
    for (std::size_t i = 1; i < kReservedWords.size(); ++i) {
        // Asking for strictly less also refuses a word entered twice. It catches an array size set
        // too high as well, since the unfilled places at the end are empty and sort before "xor".
        if (!(kReservedWords[i - 1] < kReservedWords[i])) {
            return false;
        }
    }
    return true;
}
// When adding a word, raise the array size with it; too small a size does not compile either.
static_assert(sorted_and_unique(), "the reserved words must stay sorted for their search");

}  // namespace

// The word must match an entry whole: "LEFT$" is found, "LEFT" is not, and neither is a longer
// word that merely begins with a reserved one.
bool is_reserved_word(std::string_view word) {
    // The folded copy needs a name of its own, as the view passed to the search points into it.
    const std::string folded = common::fold_case(word);
    return std::binary_search(kReservedWords.begin(), kReservedWords.end(),
                              std::string_view(folded));
}

}  // namespace importer
