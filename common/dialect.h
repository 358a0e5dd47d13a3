#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/token_table.h"

namespace common {

// What a reserved word is to the programs. Every word in a dialect's list
// is reserved to the importer's tokenizer; the keywords are also the words
// that kirn reads as BASIC where a label could stand ("IF 1 THEN PRINT"),
// while a label may take the name of a word that is only reserved
// ("IF 1 THEN output" jumps to the label "output").
enum class WordRole : unsigned char {
    kKeyword,  // a statement, function or operator word
    // Reserved, but kirn lets a label take it: the words of a statement's
    // syntax (AS, TO, STEP, FN) and a few that kirn has never read as BASIC
    // (INPUT$, LOCK, USR, ...).
    kReservedOnly,
};

struct ReservedWord {
    std::string_view word;  // lower case, with its "$" where it has one
    WordRole role;
};

// The limits of the interpreter that the programs guard against.
struct DialectLimits {
    std::size_t longest_line;     // characters of a line, its number included
    std::size_t longest_joined;   // characters of a statement joined from several lines
    int most_lines;               // lines of a program
    std::size_t most_open_files;  // include files open at once, the input counted
    std::size_t most_contexts;    // wode's input contexts: files, calls, libraries
    long highest_line_number;     // the last line number a program may use
};

// How the lines of a text file end.
enum class LineEnds {
    kDos,   // CR LF, and one byte 26 after the last line
    kUnix,  // LF, nothing after the last line
};

// How comments are written: an apostrophe or the word REM in BASIC, and a
// line that begins with ';' in wode's macro sources.
struct CommentForms {
    char apostrophe;
    std::string_view remark;  // lower case
    char macro_comment;
};

// A hash table over a sorted word list, made at compile time beside the
// list: pass two asks whether a word is a keyword on most lines that jump.
// Slot values are positions in the list; kEmptySlot marks a free slot.
struct WordIndex {
    static constexpr std::size_t kSlots = 512;
    static constexpr std::uint16_t kEmptySlot = 0xFFFF;
    std::span<const ReservedWord> words;  // the list it was made for
    std::array<std::uint16_t, kSlots> slots;
};

// The hash of a word folded to lower case, as the index files it.
constexpr std::size_t folded_word_hash(std::string_view word) {
    std::uint32_t hash = 2166136261u;
    for (const char c : word) {
        const char folded = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
        hash = (hash ^ static_cast<unsigned char>(folded)) * 16777619u;
    }
    return (hash ^ (hash >> 15)) % WordIndex::kSlots;
}

// The index of a list of fewer than half as many words as it has slots.
constexpr WordIndex make_word_index(std::span<const ReservedWord> words) {
    WordIndex index{words, {}};
    index.slots.fill(WordIndex::kEmptySlot);
    for (std::size_t position = 0; position < words.size(); ++position) {
        std::size_t slot = folded_word_hash(words[position].word);
        while (index.slots[slot] != WordIndex::kEmptySlot) {
            slot = (slot + 1) % WordIndex::kSlots;
        }
        index.slots[slot] = static_cast<std::uint16_t>(position);
    }
    return index;
}

// One BASIC dialect as the programs read it: its limits, its reserved
// words, its comments and the line end its files use. Every run holds a
// reference to one; a second dialect is a second instance.
struct Dialect {
    std::string_view name;
    DialectLimits limits;
    // Sorted by word and without repeats: each look-up is a binary search,
    // or a probe of the index where one was made for this very list.
    std::span<const ReservedWord> words;
    CommentForms comments;
    LineEnds line_end;  // of the BASIC and structured sources it writes
    const WordIndex* word_index = nullptr;
    // The keywords of its tokenized program files.
    const TokenTable* tokens = nullptr;

    // In any letter case: whether the word is in the list at all.
    bool is_reserved(std::string_view word) const;
    // In any letter case: whether the word is a keyword (WordRole::kKeyword).
    bool is_keyword(std::string_view word) const;

  private:
    const ReservedWord* find(std::string_view word) const;
    const ReservedWord* search(std::string_view word) const;
};

// Whether a word list is in the order a Dialect needs; for static_assert.
constexpr bool sorted_and_unique(std::span<const ReservedWord> words) {
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (!(words[i - 1].word < words[i].word)) {
            return false;
        }
    }
    return true;
}

// GW-BASIC as its interpreter reads it: the one dialect today.
const Dialect& gw_basic();

}  // namespace common
