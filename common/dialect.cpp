/*
 * Holds the GW-BASIC word list, limits and comment forms as compile-time constants and answers, in
 * any letter case, whether a word is reserved or a keyword. Both questions go through one look-up,
 * which probes a hash index if that index was made for the very list the dialect holds, and
 * otherwise does a binary search. Either way the result points into the dialect's own list, or is
 * null for a word that is not there. The word asked about is folded while it is read; the list
 * itself must already be lower case and sorted.
 */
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
// The order is by byte, so "$" comes before the letters: "str$" stands before "strig", and "input"
// before "input$". A word put in the wrong place stops the build here instead of being missed by
// the binary search.
static_assert(sorted_and_unique(kGwBasicWords),
              "the reserved words must stay sorted for their search");
// 184 words need 368 of the 512 slots by this rule. Free slots must remain: both filling the index
// and probing it for an unlisted word stop only at a free slot.
static_assert(2 * kGwBasicWords.size() <= WordIndex::kSlots,
              "the index of the words stays at most half full");

constexpr WordIndex kGwBasicIndex = make_word_index(kGwBasicWords);

// Orders like the sort of the list (bytes without sign), the word folded
// as it is read: no folded copy is made.
int compare_folded(std::string_view lower, std::string_view word) {
    // Only the shared length is compared byte by byte; if that part agrees, the shorter text sorts
    // first. "str" against "STRING$" agrees for three characters and gives -1.
    const std::size_t common = std::min(lower.size(), word.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto a = static_cast<unsigned char>(lower[i]);
        const auto b = static_cast<unsigned char>(fold_char(word[i]));
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    return lower.size() == word.size() ? 0 : (lower.size() < word.size() ? -1 : 1);
}

// The list and the index refer to the same array, which is what lets the look-up use the index.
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
    .word_index = &kGwBasicIndex,
    .tokens = &kGwBasicTokens,
};

}  // namespace

// A dialect copied with another list keeps an index that is not its own.
const ReservedWord* Dialect::find(std::string_view word) const {
    // The address and length are compared, not the words. Slots hold positions, which would pick
    // wrong entries in another list or run past the end of a shorter one.
    if (word_index == nullptr || word_index->words.data() != words.data() ||
        word_index->words.size() != words.size()) {
        return search(word);
    }
    // The hash is already below kSlots, and stepping wraps from slot 511 to 0, the same path the
    // index took when it was filled.
    for (std::size_t slot = folded_word_hash(word);; slot = (slot + 1) % WordIndex::kSlots) {
        const std::uint16_t position = word_index->slots[slot];
        // Filling put each word in the first free slot on its path, and nothing is ever taken out,
        // so a free slot proves the word is not listed.
        if (position == WordIndex::kEmptySlot) {
            return nullptr;
        }
        // Different words can share a path, so the text decides, not the hash.
        if (equals_folded(word, words[position].word)) {
            return &words[position];
        }
    }
}

// The word, if listed, lies at low or after it and before high. Looking for "PRINT" among the 184
// words, mid is first 92 ("lprint"), which sorts lower, so low becomes 93; then mid is 138
// ("rmdir"), which sorts higher, so high becomes 138.
const ReservedWord* Dialect::search(std::string_view word) const {
    std::size_t low = 0;
    std::size_t high = words.size();
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        const int order = compare_folded(words[mid].word, word);
        if (order == 0) {
            return &words[mid];
        }
        if (order < 0) {
            low = mid + 1;
        } else {
            // mid itself is ruled out but high is exclusive, so mid, not mid - 1, is the new
            // bound.
            high = mid;
        }
    }
    return nullptr;
}

bool Dialect::is_reserved(std::string_view word) const {
    return find(word) != nullptr;
}

// Both an unlisted word and one that is only reserved give false: "output" is found, but its role
// is kReservedOnly.
bool Dialect::is_keyword(std::string_view word) const {
    const ReservedWord* entry = find(word);
    return entry != nullptr && entry->role == WordRole::kKeyword;
}

// The reference is to a constant with static storage, so callers may keep it for the whole run.
const Dialect& gw_basic() {
    return kGwBasic;
}

}  // namespace common
