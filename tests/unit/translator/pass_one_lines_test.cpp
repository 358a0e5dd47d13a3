// Scratch lines come back as they were added: every byte of their text and
// the source line each came from, however the lengths and the steps between
// origins are stored.
#include "translator/pass_one_lines.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace translator {
namespace {

struct Added {
    std::string text;
    common::SourceLine origin;
};

TEST(PassOneLines, GiveBackEveryLineWithItsOrigin) {
    std::string every_byte;
    for (int c = 0; c < 256; ++c) {
        every_byte += static_cast<char>(c);
    }
    const std::vector<Added> added = {
        {"", {}},
        {"GOTO @1", {0, 1}},
        {"same line", {0, 1}},
        {every_byte, {0, 2}},
        {std::string(127, 'a'), {1, 1}},
        {std::string(128, 'b'), {0, 200}},
        {std::string(70000, 'c'), {0, 3}},  // longer than a block
        {"back", {2, INT_MAX}},
        {"and down", {2, 0}},
        {"no file", {-1, 0}},
        {"last", {124, 40000}},
    };
    PassOneLines scratch;
    for (const Added& line : added) {
        scratch.add(line.origin, {line.text.substr(0, line.text.size() / 2),
                                  line.text.substr(line.text.size() / 2)});
    }
    ASSERT_EQ(scratch.size(), static_cast<int>(added.size()));
    std::size_t seen = 0;
    scratch.for_each([&](int number, std::string_view text, common::SourceLine origin) {
        ASSERT_LT(seen, added.size());
        EXPECT_EQ(number, static_cast<int>(seen) + 1);
        EXPECT_EQ(text, added[seen].text) << number;
        EXPECT_EQ(origin.file, added[seen].origin.file) << number;
        EXPECT_EQ(origin.line, added[seen].origin.line) << number;
        ++seen;
    });
    EXPECT_EQ(seen, added.size());
}

}  // namespace
}  // namespace translator
