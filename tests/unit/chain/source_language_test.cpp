// Which texts without an extension to tell are macro sources: a line that
// begins with a word of the macro language, whatever its line ends.
#include "chain/source_language.h"

#include <gtest/gtest.h>

#include <string_view>

namespace chain {
namespace {

TEST(SourceLanguage, AMacroWordAtTheStartOfALineMakesAMacroSource) {
    const struct {
        std::string_view text;
        bool macro;
    } cases[] = {
        {"PRINT 1\r\n  $hello World\r\n", true},  // a call, indented
        {"MACRO greet\r\nPRINT 1\r\nendm\r\n", true},
        {"library UTIL\n", true},          // Unix line ends
        {"PRINT 1\r$if 1\r$end\r", true},  // CR alone ends a line too
        {"$$sub\r\n", true},
        {"PRINT 1\r\nwhen x\r\nendw\r\n", false},
        {"PRINT \"$hello\": A$ = B$\r\n", false},  // "$" inside a line
        {"endm\r\n", false},                       // a stray endm alone tells nothing
        {"PRINT 1\r\n\x1a$hello\r\n", false},      // after the end of the text
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(reads_as_macro_source(c.text), c.macro);
    }
}

}  // namespace
}  // namespace chain
