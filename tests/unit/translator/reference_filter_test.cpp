// The quick test that lets pass two skip lines: it may raise a false alarm,
// but must never miss a possible reference keyword, wherever in the line
// the keyword stands (the test reads the line in chunks of several sizes).
#include "translator/reference_filter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace translator {
namespace {

std::string upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

TEST(ReferenceFilter, EveryKeywordPieceInAnyCaseIsSeen) {
    const std::string keywords(kReferenceKeywords);
    for (std::size_t length = 4; length <= 7; ++length) {
        for (std::size_t start = 0; start + length <= keywords.size(); ++start) {
            const std::string piece = keywords.substr(start, length);
            EXPECT_TRUE(may_hold_reference("10 X=1:" + piece + " A")) << piece;
            EXPECT_TRUE(may_hold_reference("10 " + upper(piece))) << piece;
        }
    }
}

// Lines of every length up to past two chunks, with a keyword at every
// place: at the start, across the boundaries of the reads, at the end.
TEST(ReferenceFilter, AKeywordIsSeenAtEveryPlaceOfLinesOfEveryLength) {
    for (const std::string keyword : {"GOTO", "gosub", "e.re", "RETURN", "RUN", "rUn"}) {
        for (std::size_t length = keyword.size(); length <= 80; ++length) {
            for (std::size_t at = 0; at + keyword.size() <= length; ++at) {
                std::string line(length, 'X');
                line.replace(at, keyword.size(), keyword);
                EXPECT_TRUE(may_hold_reference(line)) << line;
            }
        }
    }
}

// Three keyword characters in a row are no keyword but RUN, also where
// code 14, which the chunked reading takes for ".", makes them look like
// four or like RUN.
TEST(ReferenceFilter, RunsOfKeywordCharactersThatAreNoKeywordNeedNoExamination) {
    for (const std::string unit : {"GOT ", "rn.", "\x0eGOT", "ORE\x0e", "URN ", "RU\x0eN"}) {
        std::string line;
        for (std::size_t length = 1; length <= 80; ++length) {
            line += unit[length % unit.size()];
            EXPECT_FALSE(may_hold_reference(line)) << line;
        }
    }
}

TEST(ReferenceFilter, PlainStatementsNeedNoExamination) {
    for (const char* line :
         {"10 PRINT \"LINE\"; A(1), B$", "20 X = X + 1", "30 INPUT N", "40   'again", "50 END"}) {
        EXPECT_FALSE(may_hold_reference(line)) << line;
    }
}

// GO followed by a blank at every place of lines of every length, also
// where the three bytes straddle two reads; GO without the blank is none.
TEST(ReferenceFilter, GoAndABlankAreSeenAtEveryPlace) {
    for (const std::string go : {"GO ", "go ", "gO "}) {
        for (std::size_t length = go.size(); length <= 80; ++length) {
            for (std::size_t at = 0; at + go.size() <= length; ++at) {
                std::string line(length, 'X');
                line.replace(at, go.size(), go);
                EXPECT_TRUE(may_hold_go_to(line)) << line;
            }
        }
    }
    const std::string unit = "GOXG OgO\x07'gog";
    std::string near_misses;
    for (std::size_t length = 1; length <= 80; ++length) {
        near_misses += unit[length % unit.size()];
        EXPECT_FALSE(may_hold_go_to(near_misses)) << near_misses;
        EXPECT_FALSE(may_hold_go_to(near_misses + "GO")) << near_misses;
    }
}

}  // namespace
}  // namespace translator
