#include "translator/keyword_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "common/fold_case.h"

namespace translator {
namespace {

constexpr std::size_t kCellLength = 7;

// The cells joined in number order. A word is that keyword whose cell holds
// the start of the padded word's first occurrence, even when the occurrence
// straddles two cells (".prog." is found in "proc...prog" and counts as proc).
constexpr std::string_view kKeywordString =
    "proc...prog...when...unless.repeat.loop...switch.case...else...break.."
    "endp...pend...endw...endu...until..endl...endc...";

constexpr std::array<int, 10> kCloserTable = {11, 12, 13, 14, 15, 16, 17, 17, 13, 17};

static_assert(kKeywordString.size() == kCellLength * kKeywordCount);

constexpr std::uint64_t piece_key(std::string_view piece) {
    std::uint64_t key = 0;
    for (char c : piece) {
        key = (key << 8) | static_cast<unsigned char>(c);
    }
    return key;
}

// Every seven-character piece of the keyword string with the keyword of its
// first occurrence, sorted by key: a first word is then one binary search
// instead of a search through the whole string.
struct Piece {
    std::uint64_t key;
    int keyword;
};

constexpr std::size_t kPieceCount = kKeywordString.size() - kCellLength + 1;

constexpr std::array<Piece, kPieceCount> make_pieces() {
    std::array<Piece, kPieceCount> pieces{};
    for (std::size_t offset = 0; offset < kPieceCount; ++offset) {
        const std::string_view piece = kKeywordString.substr(offset, kCellLength);
        pieces[offset] = {piece_key(piece),
                          static_cast<int>(kKeywordString.find(piece) / kCellLength) + 1};
    }
    std::sort(pieces.begin(), pieces.end(),
              [](const Piece& a, const Piece& b) { return a.key < b.key; });
    return pieces;
}

constexpr std::array<Piece, kPieceCount> kPieces = make_pieces();

}  // namespace

int recognise_keyword(std::string_view word) {
    if (word.size() < 4 || word.size() > 6) {
        return kNoKeyword;
    }
    std::array<char, kCellLength> pattern;
    pattern.fill('.');
    for (std::size_t i = 0; i < word.size(); ++i) {
        pattern[i] = common::fold_char(word[i]);
    }
    const std::uint64_t key = piece_key(std::string_view(pattern.data(), pattern.size()));
    const auto& pieces = kPieces;
    const auto found = std::lower_bound(
        pieces.begin(), pieces.end(), key,
        [](const Piece& piece, std::uint64_t wanted) { return piece.key < wanted; });
    if (found == pieces.end() || found->key != key) {
        return kNoKeyword;
    }
    return found->keyword;
}

std::string_view keyword_cell(int keyword) {
    return kKeywordString.substr(static_cast<std::size_t>(keyword - 1) * kCellLength, kCellLength);
}

int closer_of(int keyword) {
    return kCloserTable[static_cast<std::size_t>(keyword - 1)];
}

}  // namespace translator
