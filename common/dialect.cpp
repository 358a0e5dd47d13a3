#include "common/dialect.h"

#include <algorithm>
#include <array>

#include "common/fold_case.h"

namespace common {
namespace {

constexpr WordRole K = WordRole::kKeyword;
constexpr WordRole R = WordRole::kReservedOnly;

// The reserved words of GW-BASIC. kirn's keywords are the statement,
// function and operator words; the words marked R it leaves to labels.
constexpr std::array<ReservedWord, 184> kGwBasicWords = {{
    {"abs", K},    {"access", R},  {"and", K},     {"append", R},    {"as", R},       {"asc", K},
    {"atn", K},    {"auto", K},    {"base", R},    {"beep", K},      {"bload", K},    {"bsave", K},
    {"call", K},   {"cdbl", K},    {"chain", K},   {"chdir", K},     {"chr$", K},     {"cint", K},
    {"circle", K}, {"clear", K},   {"close", K},   {"cls", K},       {"color", K},    {"com", K},
    {"common", K}, {"cont", K},    {"cos", K},     {"csng", K},      {"csrlin", K},   {"cvd", K},
    {"cvi", K},    {"cvs", K},     {"data", K},    {"date$", K},     {"def", K},      {"defdbl", K},
    {"defint", K}, {"defsng", K},  {"defstr", K},  {"delete", K},    {"dim", K},      {"draw", K},
    {"edit", K},   {"else", K},    {"end", K},     {"environ", K},   {"environ$", R}, {"eof", K},
    {"eqv", K},    {"erase", K},   {"erdev", K},   {"erdev$", R},    {"erl", K},      {"err", K},
    {"error", K},  {"exp", K},     {"field", K},   {"files", K},     {"fix", K},      {"fn", R},
    {"for", K},    {"fre", K},     {"get", K},     {"gosub", K},     {"goto", K},     {"hex$", K},
    {"if", K},     {"imp", K},     {"inkey$", K},  {"inp", K},       {"input", K},    {"input$", R},
    {"instr", K},  {"int", K},     {"ioctl", K},   {"ioctl$", R},    {"key", K},      {"kill", K},
    {"lcopy", R},  {"left$", K},   {"len", K},     {"let", K},       {"line", K},     {"list", K},
    {"llist", K},  {"load", K},    {"loc", K},     {"locate", K},    {"lock", R},     {"lof", K},
    {"log", K},    {"lpos", K},    {"lprint", K},  {"lset", K},      {"merge", K},    {"mid$", K},
    {"mkd$", K},   {"mkdir", K},   {"mki$", K},    {"mks$", K},      {"mod", K},      {"motor", K},
    {"name", K},   {"new", K},     {"next", K},    {"not", K},       {"oct$", K},     {"off", K},
    {"on", K},     {"open", K},    {"option", K},  {"or", K},        {"out", K},      {"output", R},
    {"paint", K},  {"palette", K}, {"pcopy", K},   {"peek", K},      {"pen", K},      {"play", K},
    {"pmap", K},   {"point", K},   {"poke", K},    {"pos", K},       {"preset", K},   {"print", K},
    {"pset", K},   {"put", K},     {"random", R},  {"randomize", K}, {"read", K},     {"rem", K},
    {"renum", K},  {"reset", K},   {"restore", K}, {"resume", K},    {"return", K},   {"right$", K},
    {"rmdir", K},  {"rnd", K},     {"rset", K},    {"run", K},       {"save", K},     {"screen", K},
    {"seg", R},    {"sgn", K},     {"shared", R},  {"shell", K},     {"sin", K},      {"sound", K},
    {"space$", K}, {"spc", K},     {"sqr", K},     {"step", R},      {"stick", R},    {"stop", K},
    {"str$", K},   {"strig", K},   {"string$", K}, {"swap", K},      {"system", K},   {"tab", K},
    {"tan", K},    {"term", R},    {"then", K},    {"time$", K},     {"timer", K},    {"to", R},
    {"troff", K},  {"tron", K},    {"unlock", R},  {"using", K},     {"usr", R},      {"val", K},
    {"varptr", K}, {"varptr$", R}, {"view", K},    {"wait", K},      {"wend", K},     {"while", K},
    {"width", K},  {"window", K},  {"write", K},   {"xor", K},
}};
static_assert(sorted_and_unique(kGwBasicWords),
              "the reserved words must stay sorted for their search");

constexpr Dialect kGwBasic{
    .name = "GW-BASIC",
    .limits =
        {
            .longest_line = 255,
            // Room for the line number and its blank within the longest line.
            .longest_joined = 250,
            .most_lines = 32767,
            .most_open_files = 125,
            .most_contexts = 50,
            .highest_line_number = 65529,
        },
    .words = kGwBasicWords,
    .comments = {.apostrophe = '\'', .remark = "rem", .macro_comment = ';'},
    .line_end = LineEnds::kDos,
};

}  // namespace

// Sorted words that share a first letter stand together: a search on the
// first byte alone finds where they begin, and those few are compared
// whole, length first. No folded copy of the word is made.
const ReservedWord* Dialect::find(std::string_view word) const {
    if (word.empty()) {
        return nullptr;
    }
    // As the sort compares: bytes without sign.
    const auto byte = [](char c) { return static_cast<unsigned char>(c); };
    const char first = fold_char(word.front());
    auto at = std::partition_point(words.begin(), words.end(), [&](const ReservedWord& entry) {
        return entry.word.empty() || byte(entry.word.front()) < byte(first);
    });
    for (; at != words.end() && !at->word.empty() && at->word.front() == first; ++at) {
        if (equals_folded(word, at->word)) {
            return &*at;
        }
    }
    return nullptr;
}

bool Dialect::is_reserved(std::string_view word) const {
    return find(word) != nullptr;
}

bool Dialect::is_keyword(std::string_view word) const {
    const ReservedWord* entry = find(word);
    return entry != nullptr && entry->role == WordRole::kKeyword;
}

const Dialect& gw_basic() {
    return kGwBasic;
}

}  // namespace common
