#include "preprocessor/call_expander.h"

#include <gtest/gtest.h>

#include <string>

#include "macro_processor_fixture.h"
#include "preprocessor/reference_substitution.h"

namespace preprocessor {
namespace {

// Seventeen macros double a four-character argument to half the longest
// expansion, 2^19 characters; the next one's body holds the lines under test.
std::string doubled_to_the_longest_expansion(const std::string& body_lines) {
    std::string source;
    for (int level = 0; level < 17; ++level) {
        source += "macro d" + std::to_string(level) + "\r\n$d" + std::to_string(level + 1) +
                  " [1][1]\r\nendm\r\n";
    }
    return source + "macro d17\r\n" + body_lines + "\r\nendm\r\nmacro w\r\nendm\r\n$d0 xxxx\r\n";
}

// Lines written whole and lines acted on are held to the same longest
// expansion: up to it the line comes out whole, past it the run ends. A line
// whose first word a reference makes is expanded, and checked, also where
// nothing is written; a line whose first word is fixed and acts on nothing
// is not.
TEST(CallExpander, LongestExpansionHoldsForWrittenAndDispatchedLines) {
    const std::string longest = std::string(kLongestExpansion, 'x');
    const std::string too_long =
        "ERR# 1 (LINE LONGER THAN 1048576 CHARACTERS AFTER SUBSTITUTION.)\n";
    const std::string switched_off = "$if a = b\r\n";
    struct {
        std::string body_lines;
        std::string output;
        std::string console;
    } const cases[] = {
        {"[1][1]", longest + "\r\n\x1a", ""},
        {"[1][1]y", "\x1a", too_long},
        {"y [1][1]", "\x1a", too_long},
        {"$w [1][1]", "\x1a", too_long},
        {switched_off + "[1][1]y", "\x1a", too_long},
        {switched_off + "$w [1][1]", "\x1a", too_long},
        {switched_off + "y [1][1]", "\x1a", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body_lines);
        const Processed result = process(doubled_to_the_longest_expansion(c.body_lines));
        EXPECT_TRUE(result.output == c.output) << "output of " << result.output.size() << " bytes";
        EXPECT_EQ(result.console, c.console);
    }
}

// What a reference brings in decides what the line does: written when its
// first word is ordinary, a call, a definition or a library line otherwise.
TEST(CallExpander, ReferencesMakeTheFirstWord) {
    struct {
        const char* argument;
        const char* output;
    } const cases[] = {
        {"PRINT", "PRINT rest\r\n"},
        {"$inner", "inner rest\r\n"},
        {"\"q\"", "\"q\" rest\r\n"},
        {"", " rest\r\n"},  // the first word is the one after the blank
        {"mid", "mid rest\r\n"},
        {"LET", "LET rest\r\n"},
        {"macro", ""},    // defines "rest" from the lines after it
        {"library", ""},  // no such library: an error
        {"endm", "endm rest\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        const Processed result = process(
            "macro inner\r\ninner [1]\r\nendm\r\nmacro outer\r\n[1] rest\r\nendm\r\n$outer " +
            std::string(c.argument) + "\r\n");
        EXPECT_EQ(result.output, std::string(c.output) + "\x1a");
    }
}

}  // namespace
}  // namespace preprocessor
