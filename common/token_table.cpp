/*
 * Translates between GW-BASIC keywords and their token bytes, in both directions. A keyword's
 * position in its table is its code: the entry at index i has the byte 0x81 + i, either alone or
 * after the prefix 0xFD, 0xFE or 0xFF that selects another table. The spelling methods index a
 * table through look_up, and bytes_of searches the same tables for the word, so one set of data
 * serves both ways.
 */
#include "common/token_table.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

namespace common {
namespace {

// Each table starts at second byte 0x81; an empty entry is a free slot.
constexpr unsigned char kFirstToken = 0x81;

// Moving, adding or dropping an entry shifts the token of every later one, so unused codes must
// keep their empty strings. PRINT is at index 16, hence 0x91; the last entry, the backslash, is at
// 115, hence 0xF4.
constexpr std::array<std::string_view, 0x74> kOneByteTokens = {
    "END",    "FOR",    "NEXT",      "DATA",   "INPUT",   "DIM",   "READ",  "LET",    "GOTO",
    "RUN",    "IF",     "RESTORE",   "GOSUB",  "RETURN",  "REM",   "STOP",  "PRINT",  "CLEAR",
    "LIST",   "NEW",    "ON",        "WAIT",   "DEF",     "POKE",  "CONT",  "",       "",
    "OUT",    "LPRINT", "LLIST",     "",       "WIDTH",   "ELSE",  "TRON",  "TROFF",  "SWAP",
    "ERASE",  "EDIT",   "ERROR",     "RESUME", "DELETE",  "AUTO",  "RENUM", "DEFSTR", "DEFINT",
    "DEFSNG", "DEFDBL", "LINE",      "WHILE",  "WEND",    "CALL",  "",      "",       "",
    "WRITE",  "OPTION", "RANDOMIZE", "OPEN",   "CLOSE",   "LOAD",  "MERGE", "SAVE",   "COLOR",
    "CLS",    "MOTOR",  "BSAVE",     "BLOAD",  "SOUND",   "BEEP",  "PSET",  "PRESET", "SCREEN",
    "KEY",    "LOCATE", "",          "TO",     "THEN",    "TAB(",  "STEP",  "USR",    "FN",
    "SPC(",   "NOT",    "ERL",       "ERR",    "STRING$", "USING", "INSTR", "'",      "VARPTR",
    "CSRLIN", "POINT",  "OFF",       "INKEY$", "",        "",      "",      "",       "",
    "",       "",       ">",         "=",      "<",       "+",     "-",     "*",      "/",
    "^",      "AND",    "OR",        "XOR",    "EQV",     "IMP",   "MOD",   "\\",
};

// The four empty entries keep EXTERR at index 10, which is byte 0x8B after 0xFD.
constexpr std::array<std::string_view, 0x0B> kFdTokens = {
    "CVI", "CVS", "CVD", "MKI$", "MKS$", "MKD$", "", "", "", "", "EXTERR",
};

constexpr std::array<std::string_view, 0x28> kFeTokens = {
    "FILES",   "FIELD", "SYSTEM", "NAME",  "LSET",  "RSET",  "KILL",    "PUT",  "GET",    "RESET",
    "COMMON",  "CHAIN", "DATE$",  "TIME$", "PAINT", "COM",   "CIRCLE",  "DRAW", "PLAY",   "TIMER",
    "ERDEV",   "IOCTL", "CHDIR",  "MKDIR", "RMDIR", "SHELL", "ENVIRON", "VIEW", "WINDOW", "PMAP",
    "PALETTE", "LCOPY", "CALLS",  "",      "",      "",      "PCOPY",   "",     "LOCK",   "UNLOCK",
};

// The array size must match the list: a surplus entry does not compile, but a missing one only
// leaves an empty slot at the end.
constexpr std::array<std::string_view, 0x25> kFfTokens = {
    "LEFT$", "RIGHT$", "MID$",  "SGN",    "INT",  "ABS",  "SQR",  "RND",  "SIN",  "LOG",
    "EXP",   "COS",    "TAN",   "ATN",    "FRE",  "INP",  "POS",  "LEN",  "STR$", "VAL",
    "ASC",   "CHR$",   "PEEK",  "SPACE$", "OCT$", "HEX$", "LPOS", "CINT", "CSNG", "CDBL",
    "FIX",   "PEN",    "STICK", "STRIG",  "EOF",  "LOC",  "LOF",
};

// The token bytes named in the header stand for these entries of the
// one-byte table, whose order is the order of the token values.
constexpr bool named_tokens_match_the_table() {
    // An index outside the table is no constant expression, so a named byte beyond its end stops
    // the build as well.
    const auto entry = [](unsigned char token) { return kOneByteTokens[token - kFirstToken]; };
    return entry(token::kData) == "DATA" && entry(token::kRem) == "REM" &&
           entry(token::kElse) == "ELSE" && entry(token::kWhile) == "WHILE" &&
           entry(token::kUsr) == "USR" && entry(token::kFn) == "FN" &&
           entry(token::kApostrophe) == "'" && entry(token::kPlus) == "+" &&
           entry(token::kGoto) == "GOTO" && entry(token::kPrint) == "PRINT";
}
static_assert(named_tokens_match_the_table(), "a named token byte must spell its keyword");

// Gives an empty view for a byte below 0x81, for one past the table's end and for a free slot
// alike, so callers need only one test for "no such token".
std::string_view look_up(std::span<const std::string_view> table, unsigned char token) {
    if (token < kFirstToken || token - kFirstToken >= static_cast<int>(table.size())) {
        return {};
    }
    return table[static_cast<std::size_t>(token - kFirstToken)];
}

// In the same order as the lists in bytes_of, which pairs the two by index.
constexpr unsigned char kPrefixes[] = {0xFD, 0xFE, 0xFF};

}  // namespace

// The spellings are string literals, so a view obtained through this table stays valid for the
// whole run.
constexpr TokenTable kGwBasicTokens{kOneByteTokens, kFdTokens, kFeTokens, kFfTokens};

// For GW-BASIC a prefix byte passed here gives an empty view: 0xFD would be index 124, and the
// table has 116 entries.
std::string_view TokenTable::spelling(unsigned char token) const {
    return look_up(one_byte, token);
}

std::string_view TokenTable::spelling(unsigned char prefix, unsigned char token) const {
    switch (prefix) {
        case 0xFD:
            return look_up(fd, token);
        case 0xFE:
            return look_up(fe, token);
        case 0xFF:
            return look_up(ff, token);
        default:
            return {};
    }
}

// The match is exact, including case and any "(" or "$" that belongs to the entry: "TAB(" is
// found, "TAB" is not. An unknown word gives an empty string.
std::string TokenTable::bytes_of(std::string_view word) const {
    const auto position = [word](std::span<const std::string_view> list) {
        // For a missing word std::find returns the end, so the position equals the list's size,
        // which the callers test for.
        return static_cast<std::size_t>(std::find(list.begin(), list.end(), word) - list.begin());
    };
    if (const std::size_t at = position(one_byte); at < one_byte.size()) {
        return std::string(1, static_cast<char>(kFirstToken + at));
    }
    const std::span<const std::string_view> prefixed[] = {fd, fe, ff};
    for (std::size_t list = 0; list < std::size(prefixed); ++list) {
        if (const std::size_t at = position(prefixed[list]); at < prefixed[list].size()) {
            // The braces build a string of two characters, prefix first. CHR$ is at index 21 of
            // the 0xFF list, so it becomes 0xFF 0x96.
            return {static_cast<char>(kPrefixes[list]), static_cast<char>(kFirstToken + at)};
        }
    }
    return {};
}

}  // namespace common
