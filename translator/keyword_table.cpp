#include "translator/keyword_table.h"

#include <array>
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

constexpr std::string_view kKeywordFill = "....";

constexpr std::array<int, 10> kCloserTable = {11, 12, 13, 14, 15, 16, 17, 17, 13, 17};

static_assert(kKeywordString.size() == kCellLength * kKeywordCount);

}  // namespace

int recognise_keyword(std::string_view word) {
    if (word.size() < 4 || word.size() > 6) {
        return kNoKeyword;
    }
    std::string pattern = common::fold_case(word);
    pattern += kKeywordFill;
    pattern.resize(kCellLength);
    const std::size_t found = kKeywordString.find(pattern);
    if (found == std::string_view::npos) {
        return kNoKeyword;
    }
    return static_cast<int>(found / kCellLength) + 1;
}

std::string_view keyword_cell(int keyword) {
    return kKeywordString.substr(static_cast<std::size_t>(keyword - 1) * kCellLength, kCellLength);
}

int closer_of(int keyword) {
    return kCloserTable[static_cast<std::size_t>(keyword - 1)];
}

}  // namespace translator
