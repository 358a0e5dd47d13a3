#include "translator/kept_numbering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "translator/imported_numbers.h"

namespace translator {
namespace {

constexpr long long kHighest = 65529;

// "20 - 30" wants 20, none, 30; "*30" is a line a label leads to.
std::vector<KeptNumbering::Wish> wishes_of(const std::vector<std::string>& words) {
    std::vector<KeptNumbering::Wish> wishes;
    for (const std::string& word : words) {
        const bool target = word.front() == '*';
        const std::string number = target ? word.substr(1) : word;
        wishes.push_back({number == "-" ? 0 : std::stoi(number), target});
    }
    return wishes;
}

std::vector<long long> numbers_of(const KeptNumbering& numbering, std::size_t count) {
    std::vector<long long> numbers;
    for (std::size_t position = 1; position <= count; ++position) {
        numbers.push_back(numbering.number_at(static_cast<int>(position)));
    }
    return numbers;
}

TEST(KeptNumbering, KeepsWhatFitsAndSpreadsTheRest) {
    const struct {
        const char* what;
        std::vector<std::string> wishes;
        std::vector<long long> numbers;
        std::vector<int> renumbered;  // the old numbers that moved
    } cases[] = {
        {"all old lines keep theirs", {"10", "20", "30"}, {10, 20, 30}, {}},
        {"one line between, halfway", {"20", "-", "30"}, {20, 25, 30}, {}},
        {"two lines between, evenly", {"20", "-", "-", "30"}, {20, 23, 26, 30}, {}},
        {"lines before the first, from 0 up", {"-", "-", "20"}, {6, 13, 20}, {}},
        {"lines after the last, by 10", {"20", "-", "-"}, {20, 30, 40}, {}},
        {"no old line at all", {"-", "-"}, {10, 20}, {}},
        {"the line a label leads to gets the number", {"30", "*30", "40"}, {15, 30, 40}, {}},
        {"without a label, the first", {"30", "30", "40"}, {30, 35, 40}, {}},
        // No room between 10 and 11: of one line each way, the later moves.
        {"no room: the line after the gap", {"10", "-", "11", "30"}, {10, 16, 23, 30}, {11}},
        // Keeping 10 would move 11, 12 and 13; moving 10 alone is fewer.
        {"no room: the fewest lines", {"10", "-", "11", "12", "13"}, {3, 7, 11, 12, 13}, {10}},
        {"numbers out of order: the longest run stays",
         {"10", "50", "20", "30"},
         {10, 15, 20, 30},
         {50}},
        {"a number that leaves no room before it", {"-", "-", "2"}, {10, 20, 30}, {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const KeptNumbering numbering(wishes_of(c.wishes), kHighest);
        EXPECT_EQ(numbers_of(numbering, c.wishes.size()), c.numbers);
        std::vector<int> moved;
        for (const KeptNumbering::Renumbered& line : numbering.renumbered()) {
            moved.push_back(line.wanted);
            EXPECT_EQ(numbering.number_given_for(line.wanted), line.given);
        }
        EXPECT_EQ(moved, c.renumbered);
    }
}

TEST(KeptNumbering, StepsAfterTheLastOldLineShrinkToTheRoomLeft) {
    const KeptNumbering numbering(wishes_of({"65520", "-", "-", "-"}), kHighest);
    EXPECT_EQ(numbers_of(numbering, 4), (std::vector<long long>{65520, 65523, 65526, 65529}));
}

// The old numbers of the source's lines, by digests written as letters:
// the map's lines a, b, c, d with numbers 10, 20, 30, 40.
std::vector<int> matched(const std::string& source) {
    const std::vector<std::string> map = {"a", "b", "c", "d"};
    std::vector<std::string> lines;
    for (const char c : source) {
        lines.emplace_back(1, c);
    }
    const ImportedNumbers imported(lines, map, {10, 20, 30, 40});
    std::vector<int> numbers;
    for (std::size_t line = 1; line <= lines.size(); ++line) {
        numbers.push_back(imported.old_number(static_cast<int>(line)));
    }
    return numbers;
}

TEST(ImportedNumbers, MatchesTheLinesStillAsImported) {
    EXPECT_EQ(matched("abcd"), (std::vector<int>{10, 20, 30, 40}));
    EXPECT_EQ(matched("xabcd"), (std::vector<int>{0, 10, 20, 30, 40}));
    EXPECT_EQ(matched("abxycd"), (std::vector<int>{10, 20, 0, 0, 30, 40}));
    EXPECT_EQ(matched("abd"), (std::vector<int>{10, 20, 40}));
    // Edited in place: as many lines as there were, so each keeps its number.
    EXPECT_EQ(matched("axcd"), (std::vector<int>{10, 20, 30, 40}));
    EXPECT_EQ(matched("xbcy"), (std::vector<int>{10, 20, 30, 40}));
    // Two lines where one was: neither is known.
    EXPECT_EQ(matched("axycd"), (std::vector<int>{10, 0, 0, 30, 40}));
    // Moved: the longest run in order keeps its numbers.
    EXPECT_EQ(matched("adbc"), (std::vector<int>{10, 0, 20, 30}));
    EXPECT_EQ(matched("xyz"), (std::vector<int>{0, 0, 0}));
}

}  // namespace
}  // namespace translator
