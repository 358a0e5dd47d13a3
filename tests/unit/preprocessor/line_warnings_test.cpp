#include "preprocessor/line_warnings.h"

#include <gtest/gtest.h>

#include <string>

#include "macro_processor_fixture.h"

namespace preprocessor {
namespace {

// The reader cuts a line at 255 characters. A cut line that acts, or whose
// later piece acts, is an error: the program would not be the one written.
// A line that is only written is cut all the same, with a warning only.
TEST(LineWarnings, ACutLineThatActsIsAnError) {
    const std::string pad(300, 'x');
    const std::string blanks(300, ' ');
    const std::string definitions = "macro pick\r\nPRINT [1]\r\nendm\r\n";
    struct {
        const char* what;
        std::string lines;
        const char* console;
    } const cases[] = {
        {"a plain line", "PRINT \"" + pad + "\"", ""},
        {"a comment", "' " + pad, ""},
        {"a call of exactly the longest line", "$pick " + std::string(249, 'x'), ""},
        {"a call", "$pick " + pad, "ERR# 1 (LINE ($pick) LONGER THAN 255 CHARACTERS.)\n"},
        {"a continuation line of a call", "$pick 1, \\\\\r\n" + pad + ", 2",
         "ERR# 1 (LINE ($pick) LONGER THAN 255 CHARACTERS.)\n"},
        {"a plain line whose rest is a call", "PRINT " + std::string(249, 'x') + "$pick 1",
         "ERR# 1 (LINE ($pick) LONGER THAN 255 CHARACTERS.)\n"},
        {"a directive", "$if a = " + pad + "\r\n$end",
         "ERR# 1 (LINE ($if) LONGER THAN 255 CHARACTERS.)\n"},
        {"a macro line", "macro m" + blanks + "x\r\nendm",
         "ERR# 1 (LINE (macro) LONGER THAN 255 CHARACTERS.)\n"},
        {"a call in a body", "macro m\r\n$pick " + pad + "\r\nendm",
         "ERR# 1 (LINE ($pick) LONGER THAN 255 CHARACTERS.)\n"},
        {"an endm", "macro m\r\nendm" + blanks + "x",
         "ERR# 1 (LINE (endm) LONGER THAN 255 CHARACTERS.)\n"},
        {"a plain line in a body", "macro m\r\nPRINT " + pad + "\r\nendm", ""},
        {"a call of three pieces, one error", "$pick " + pad + pad,
         "ERR# 1 (LINE ($pick) LONGER THAN 255 CHARACTERS.)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(process(definitions + c.lines + "\r\n").console, c.console);
    }
}

}  // namespace
}  // namespace preprocessor
