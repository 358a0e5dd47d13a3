#include "common/source_text_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace common {
namespace {

std::vector<std::string> all_lines(const std::string& bytes) {
    SourceTextReader reader(string_source(bytes));
    std::vector<std::string> lines;
    while (reader.has_line()) {
        lines.push_back(reader.read_line());
    }
    return lines;
}

struct ReadCase {
    std::string bytes;
    std::vector<std::string> lines;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.bytes.size() << " bytes";
}

class SourceTextTable : public testing::TestWithParam<ReadCase> {};

TEST_P(SourceTextTable, Lines) {
    EXPECT_EQ(all_lines(GetParam().bytes), GetParam().lines);
}

using Lines = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Bytes, SourceTextTable,
    testing::Values(
        ReadCase{"A\r\nB\r\n", Lines{"A", "B"}},
        // a CR alone ends a line; a last line needs no line end
        ReadCase{"A\rB", Lines{"A", "B"}},
        // an LF alone is a character; so is a CR right after it
        ReadCase{"A\nB\r\n", Lines{"A\nB"}}, ReadCase{"A\n\rB\r\n", Lines{"A\n\rB"}},
        ReadCase{"A\n\r\r\n", Lines{"A\n\r"}},
        // only one LF belongs to a line end
        ReadCase{"A\r\n\nB\r\n", Lines{"A", "\nB"}},
        // a text with no CR at all but an LF has Unix line ends
        ReadCase{"A\nB\n\nC", Lines{"A", "B", "", "C"}},
        ReadCase{std::string(300, 'x') + "\nY\n",
                 Lines{std::string(255, 'x'), std::string(45, 'x'), "Y"}},
        ReadCase{"A\nB\n\x1a"
                 "C\r\n",
                 Lines{"A", "B"}},  // a CR after the end does not count
        ReadCase{"A\nB", Lines{"A", "B"}},
        // NUL bytes are dropped
        ReadCase{std::string("A\0B\r\n\0\r\n", 8), Lines{"AB", ""}},
        // NULs after the last line end still make a line: nothing but byte 26 may remain
        ReadCase{std::string("A\r\n\0", 4), Lines{"A", ""}},
        // byte 26 ends the text
        ReadCase{"A\r\n\x1a"
                 "B\r\n",
                 Lines{"A"}},
        ReadCase{"A\x1a", Lines{"A"}}, ReadCase{"\x1a", Lines{}}, ReadCase{"", Lines{}},
        ReadCase{"\r\n", Lines{""}},
        // 255 characters and a line end make one line; 256 make two
        ReadCase{std::string(255, 'x') + "\r\nY", Lines{std::string(255, 'x'), "Y"}},
        ReadCase{std::string(256, 'x') + "\r\n", Lines{std::string(255, 'x'), "x"}},
        ReadCase{std::string(600, 'x'),
                 Lines{std::string(255, 'x'), std::string(255, 'x'), std::string(90, 'x')}},
        // NULs between the 255th character and the line end are no piece
        ReadCase{std::string(255, 'x') + std::string("\0\0\r\n", 4),
                 Lines{std::string(255, 'x')}}));

// The first CR may come only after many blocks of LF lines: they are still
// lines of a text with DOS line ends, in which those LFs are characters.
TEST(SourceTextReader, ACrLateInTheTextKeepsLineFeedsInsideLines) {
    std::string bytes;
    for (int i = 0; i < 30000; ++i) {
        bytes += "L\n";
    }
    bytes += "END\r\n";
    SourceTextReader reader(string_source(bytes));
    std::vector<std::string> lines;
    while (reader.has_line()) {
        lines.push_back(reader.read_line());
    }
    std::string pairs;
    for (int i = 0; i < 128; ++i) {
        pairs += "L\n";
    }
    ASSERT_EQ(lines.size(), 236u);  // 60,003 characters in pieces of 255
    EXPECT_EQ(lines.front(), pairs.substr(0, 255));
    EXPECT_EQ(lines.back().substr(lines.back().size() - 4), "\nEND");
    EXPECT_TRUE(reader.mixes_line_ends());
    EXPECT_EQ(reader.first_mixed_line(), 1);
}

TEST(SourceTextReader, LongUnixTextAcrossManyBlocks) {
    std::string bytes;
    for (int i = 0; i < 50000; ++i) {
        bytes += "LINE " + std::to_string(i) + "\n";
    }
    const auto lines = all_lines(bytes);
    ASSERT_EQ(lines.size(), 50000u);
    EXPECT_EQ(lines[49999], "LINE 49999");
}

// Runs of ordinary bytes are read many at a time: a byte with a role of
// its own is seen wherever it stands in such a run.
TEST(SourceTextReader, ARoleByteIsSeenAtEveryPlaceOfALine) {
    for (std::size_t length = 1; length <= 40; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            std::string line(length, 'A');
            const std::string before(at, 'A');
            const std::string after(length - at - 1, 'A');
            line[at] = '\0';
            EXPECT_EQ(all_lines(line + "\r\n"), Lines{before + after}) << length << " " << at;
            line[at] = '\r';
            EXPECT_EQ(all_lines(line + "\r\n"), (Lines{before, after})) << length << " " << at;
            line[at] = '\x1a';
            // Byte 26 ends the text; at the start, no line is left.
            EXPECT_EQ(all_lines(line + "\r\nB\r\n"), at == 0 ? Lines{} : Lines{before})
                << length << " " << at;
        }
    }
}

TEST(SourceTextReader, LongInputAcrossManyBlocks) {
    std::string bytes;
    for (int i = 0; i < 50000; ++i) {
        bytes += "LINE " + std::to_string(i) + "\r\n";
    }
    const auto lines = all_lines(bytes);
    ASSERT_EQ(lines.size(), 50000u);
    EXPECT_EQ(lines[49999], "LINE 49999");
}

}  // namespace
}  // namespace common

namespace common {
namespace {

std::vector<int> editor_lines(const std::string& bytes) {
    SourceTextReader reader(string_source(bytes));
    std::vector<int> numbers;
    while (reader.has_line()) {
        reader.read_line();
        numbers.push_back(reader.editor_line());
    }
    return numbers;
}

// Programs warn of a cut line, and wode refuses one that acts, from what the
// reader says of each line it gives.
TEST(SourceTextReader, SaysWhichLinesArePiecesOfALongerLine) {
    const std::string full(255, 'x');
    struct {
        const char* what;
        std::string bytes;
        std::vector<bool> pieces;
    } const cases[] = {
        {"one too many", full + "x\r\nY\r\n", {true, true, false}},
        {"three pieces, no line end", full + full + "xx", {true, true, true}},
        {"exactly the longest", full + "\r\nY", {false, false}},
        {"NULs before the line end", full + std::string("\0\0\r\n", 4), {false}},
        {"the longest before the end byte", full + "\x1a", {false}},
        {"an LF inside the line after the longest", full + "\nY\r\n", {true, true}},
        {"Unix line ends", "A\n" + full + "yy\nB\n", {false, true, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SourceTextReader reader(string_source(c.bytes));
        std::vector<bool> pieces;
        while (reader.has_line()) {
            reader.read_line();
            pieces.push_back(reader.last_line_is_a_piece());
        }
        EXPECT_EQ(pieces, c.pieces);
    }
}

// Diagnostics name lines as editors count them, whatever the file's line
// ends and however a long line is cut.
TEST(SourceTextReader, CountsLinesAsAnEditorDoes) {
    EXPECT_EQ(editor_lines("A\r\n\r\nB\r\n"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(editor_lines("A\nB\r\nC\r\n"), (std::vector<int>{1, 3}));  // "A\nB" is one line
    EXPECT_EQ(editor_lines("A\rB\rC"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(editor_lines("A\n\r\nB\r\n"),
              (std::vector<int>{1}));  // a CR after an LF is in the line
    EXPECT_EQ(editor_lines("A\n\rX\r\nB\r\n"), (std::vector<int>{1, 3}));  // as Vim shows it
    EXPECT_EQ(editor_lines(std::string(300, 'x') + "\r\nB\r\n"), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(editor_lines(std::string("A\0\r\nB\r\n\x1a"
                                       "C\r\n",
                                       11)),
              (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace common
