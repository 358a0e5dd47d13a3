// A listing loads as the interpreter loads it.
#include "importer/listing_reader.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace importer {
namespace {

// Feeds raw listing bytes to read_listing and checks the program lines and errors that come back.
// The helper flattens a program into one string, each line as number@input line[text], so a single
// comparison covers order, numbering and text. Input lines count from 1 and include blank ones.
std::string numbers_and_texts(const BasicProgram& program) {
    std::string out;
    for (const ProgramLine& line : program.lines) {
        out += std::to_string(line.number) + "@" + std::to_string(line.input_line) + "[" +
               line.text + "]";
    }
    return out;
}

TEST(ListingReader, SortsReplacesAndDeletesAsLoadingDoes) {
    const Listing listing =
        read_listing("30 END\r\n10 PRINT 1\r\n20 X=1\r\n\r\n10 PRINT 2\r\n20\r\n5PRINT\r\n");
    EXPECT_TRUE(listing.errors.empty());
    EXPECT_EQ(numbers_and_texts(listing.program), "5@7[PRINT]10@5[PRINT 2]30@1[END]");
}

TEST(ListingReader, TakesLfLineEndsAndStopsAtByte26) {
    // The literal is split after \x1a because a hex escape would swallow the digits of 30. Only
    // one blank after the number is dropped, so 20 keeps its second.
    const Listing listing = read_listing(
        "10 A=1\n20  B=2 \n\x1a"
        "30 JUNK\x01\n");
    EXPECT_TRUE(listing.errors.empty());
    EXPECT_EQ(numbers_and_texts(listing.program), "10@1[A=1]20@2[ B=2 ]");
}

TEST(ListingReader, EndsLinesAtCrAtLfAndAtCrLf) {
    struct Case {
        std::string bytes;
        std::string lines;
    };
    const Case cases[] = {
        {"10 A\r20 B\r", "10@1[A]20@2[B]"},
        {"10 A\r\r\n20 B\r\r\n", "10@1[A]20@3[B]"},  // a blank line between
        {"10 A\n\r20 B", "10@1[A]20@3[B]"},
        {"10 A\r\n20 B\n30 C\r40 D", "10@1[A]20@2[B]30@3[C]40@4[D]"},
    };
    for (const Case& c : cases) {
        const Listing listing = read_listing(c.bytes);
        EXPECT_TRUE(listing.errors.empty()) << c.lines;
        EXPECT_EQ(numbers_and_texts(listing.program), c.lines);
    }
}

TEST(ListingReader, KeepsEveryControlByteButNul) {
    std::string text = "PRINT \"";
    for (char c = 1; c < 0x20; ++c) {
        // CR and LF would end the line and byte 26 the listing, so these three can't stand inside
        // a text.
        if (c != '\r' && c != '\n' && c != 26) {
            text += c;
        }
    }
    text += "\" ' \x07";
    const Listing listing = read_listing("10 " + text + "\r\n20 DATA \x07\r\n");
    EXPECT_TRUE(listing.errors.empty());
    EXPECT_EQ(numbers_and_texts(listing.program), "10@1[" + text + "]20@2[DATA \x07]");
}

TEST(ListingReader, ReportsLinesThatAreNoProgramLines) {
    // The s suffix keeps the NULs, where a plain literal would end at the first. 65529, the
    // highest number allowed, adds no error.
    const Listing listing = read_listing(
        "10 PRINT\r\nPRINT \"DIRECT\"\r\n65530 END\r\n65529 END\r\n20 A\0B\r\n\0\0\0\n\0\n"s);
    // Stops here on a wrong count, before the indexing below could run past the end.
    ASSERT_EQ(listing.errors.size(), 3u);
    EXPECT_EQ(listing.errors[0].input_line, 2);
    EXPECT_EQ(common::message_text(listing.errors[0].message),
              "a line of a program listing starts with its line number: 'PRINT \"DIRECT\"'");
    EXPECT_EQ(listing.errors[1].input_line, 3);
    EXPECT_EQ(common::message_text(listing.errors[1].message),
              "line number 65530 is out of range: they run from 0 to 65529");
    EXPECT_EQ(listing.errors[2].input_line, 5);  // and nothing after it, as binary is no listing
}

}  // namespace
}  // namespace importer
