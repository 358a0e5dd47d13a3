#include "translator/keyword_table.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/edit_distance.h"
#include "common/fold_case.h"

namespace translator {
namespace {

constexpr std::size_t kCellLength = 7;
constexpr std::size_t kShortestKeyword = 4;
constexpr std::size_t kLongestKeyword = 6;

// The cells joined in keyword order. A word is the keyword whose cell holds
// the start of the padded word's first occurrence, even when the occurrence
// straddles two cells (".prog." is found in "proc...prog" and counts as proc).
constexpr std::string_view kKeywordString =
    "proc...prog...when...unless.repeat.loop...switch.case...else...break.."
    "endp...pend...endw...endu...until..endl...endc...";

static_assert(kKeywordString.size() == kCellLength * static_cast<std::size_t>(Keyword::kEndc));

constexpr std::array<Keyword, 10> kCloserTable = {
    Keyword::kEndp, Keyword::kPend, Keyword::kEndw, Keyword::kEndu, Keyword::kUntil,
    Keyword::kEndl, Keyword::kEndc, Keyword::kEndc, Keyword::kEndw, Keyword::kEndc};

// One closer for each opening keyword, in the order of the keyword string
// (proc to break), and each a keyword of the closing part after it.
constexpr bool closers_follow_the_openers() {
    for (const Keyword closer : kCloserTable) {
        if (closer <= Keyword::kBreak) {
            return false;
        }
    }
    return kCloserTable.size() == static_cast<std::size_t>(Keyword::kBreak);
}
static_assert(closers_follow_the_openers(), "the closer table follows the keyword order");

// The seven characters of a cell-sized piece, packed high byte first.
constexpr std::uint64_t pack(std::string_view piece) {
    std::uint64_t packed = 0;
    for (char c : piece) {
        packed = (packed << 8) | static_cast<unsigned char>(c);
    }
    return packed;
}

// Every cell-sized piece of the keyword string with where it starts,
// sorted by its characters and, among equal ones, by place, so that the
// first piece equal to a word is its first occurrence.
struct Piece {
    std::uint64_t packed;
    std::size_t start;
    constexpr bool operator<(const Piece& other) const {
        return packed != other.packed ? packed < other.packed : start < other.start;
    }
};

constexpr std::size_t kPieceCount = kKeywordString.size() - kCellLength + 1;

constexpr std::array<Piece, kPieceCount> make_pieces() {
    std::array<Piece, kPieceCount> pieces{};
    for (std::size_t start = 0; start < kPieceCount; ++start) {
        pieces[start] = {pack(kKeywordString.substr(start, kCellLength)), start};
    }
    std::sort(pieces.begin(), pieces.end());
    return pieces;
}

// The pieces by their characters in an open-addressing table: a first
// word is looked up on nearly every line, and most are no keyword. The
// sorted pieces go in in order, so that of equal pieces the first
// occurrence takes the slot. A packed piece is never 0, the empty slot.
struct Slot {
    std::uint64_t packed = 0;
    Keyword keyword = Keyword::kNoKeyword;
};

constexpr std::size_t kSlotCount = 256;
static_assert(kSlotCount >= 2 * kPieceCount, "the table stays at most half full");

constexpr std::size_t first_slot(std::uint64_t packed) {
    return static_cast<std::size_t>((packed * 0x9E3779B97F4A7C15u) >> 56) % kSlotCount;
}

constexpr std::array<Slot, kSlotCount> make_slots() {
    std::array<Slot, kSlotCount> slots{};
    for (const Piece& piece : make_pieces()) {
        std::size_t slot = first_slot(piece.packed);
        while (slots[slot].packed != 0 && slots[slot].packed != piece.packed) {
            slot = (slot + 1) % kSlotCount;
        }
        if (slots[slot].packed == 0) {
            slots[slot] = {piece.packed, static_cast<Keyword>(piece.start / kCellLength + 1)};
        }
    }
    return slots;
}

constexpr std::array<Slot, kSlotCount> kSlots = make_slots();

std::size_t index_of(Keyword keyword) {
    return static_cast<std::size_t>(keyword) - 1;
}

}  // namespace

// The first occurrence of the padded word is found among the pieces by
// its packed characters.
Keyword recognise_keyword(std::string_view word) {
    if (word.size() < kShortestKeyword || word.size() > kLongestKeyword) {
        return Keyword::kNoKeyword;
    }
    std::uint64_t padded = 0;
    for (std::size_t i = 0; i < kCellLength; ++i) {
        const char c = i < word.size() ? common::fold_char(word[i]) : '.';
        padded = (padded << 8) | static_cast<unsigned char>(c);
    }
    for (std::size_t slot = first_slot(padded);; slot = (slot + 1) % kSlotCount) {
        if (kSlots[slot].packed == padded) {
            return kSlots[slot].keyword;
        }
        if (kSlots[slot].packed == 0) {
            return Keyword::kNoKeyword;
        }
    }
}

std::string_view keyword_cell(Keyword keyword) {
    return kKeywordString.substr(index_of(keyword) * kCellLength, kCellLength);
}

std::string_view keyword_word(Keyword keyword) {
    const std::string_view cell = keyword_cell(keyword);
    return cell.substr(0, cell.find('.'));
}

namespace {

// The letters a word holds, one bit each, in any letter case; other
// characters (the dots of a cell) set none.
constexpr std::uint32_t letter_set(std::string_view word) {
    std::uint32_t set = 0;
    for (char c : word) {
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower >= 'a' && lower <= 'z') {
            set |= std::uint32_t{1} << (lower - 'a');
        }
    }
    return set;
}

constexpr std::size_t kKeywordCount = static_cast<std::size_t>(Keyword::kEndc);

// By keyword number from proc on: the letters of its cell.
constexpr std::array<std::uint32_t, kKeywordCount> kLetterSets = [] {
    std::array<std::uint32_t, kKeywordCount> sets{};
    for (std::size_t n = 0; n < kKeywordCount; ++n) {
        sets[n] = letter_set(kKeywordString.substr(n * kCellLength, kCellLength));
    }
    return sets;
}();

}  // namespace

// One edit puts in or takes away at most one letter of the set each way,
// so a word whose set differs from a keyword's in more than two letters is
// passed over without a closer look: most first words are, cheaply.
Keyword keyword_one_edit_from(std::string_view word) {
    if (word.size() + 1 < kShortestKeyword || word.size() > kLongestKeyword + 1) {
        return Keyword::kNoKeyword;
    }
    const std::uint32_t letters = letter_set(word);
    for (std::size_t n = 0; n < kKeywordCount; ++n) {
        // At most two bits differ: with the lowest two cleared, none is left.
        std::uint32_t differ = letters ^ kLetterSets[n];
        differ &= differ - 1;
        if ((differ & (differ - 1)) != 0) {
            continue;
        }
        const auto keyword = static_cast<Keyword>(n + 1);
        if (common::one_edit_apart(common::fold_case(word), keyword_word(keyword))) {
            return keyword;
        }
    }
    return Keyword::kNoKeyword;
}

Keyword closer_of(Keyword keyword) {
    return kCloserTable[index_of(keyword)];
}

}  // namespace translator
