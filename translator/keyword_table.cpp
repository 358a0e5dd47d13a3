#include "translator/keyword_table.h"

#include <array>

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

std::size_t index_of(Keyword keyword) {
    return static_cast<std::size_t>(keyword) - 1;
}

}  // namespace

Keyword recognise_keyword(std::string_view word) {
    if (word.size() < kShortestKeyword || word.size() > kLongestKeyword) {
        return Keyword::kNoKeyword;
    }
    std::array<char, kCellLength> padded;
    padded.fill('.');
    for (std::size_t i = 0; i < word.size(); ++i) {
        padded[i] = common::fold_char(word[i]);
    }
    const std::size_t found = kKeywordString.find(std::string_view(padded.data(), padded.size()));
    if (found == std::string_view::npos) {
        return Keyword::kNoKeyword;
    }
    return static_cast<Keyword>(found / kCellLength + 1);
}

std::string_view keyword_cell(Keyword keyword) {
    return kKeywordString.substr(index_of(keyword) * kCellLength, kCellLength);
}

Keyword closer_of(Keyword keyword) {
    return kCloserTable[index_of(keyword)];
}

}  // namespace translator
