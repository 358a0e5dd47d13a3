#include "preprocessor/definition_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "macro_processor_fixture.h"

namespace preprocessor {
namespace {

// The rules for "macro" and "endm" stay, byte for byte; what they lead to is
// now an error where a definition runs to the end of its file, which is
// what a missing "endm" makes.
TEST(DefinitionReader, ADefinitionRunningToTheEndOfItsFileIsAnError) {
    const std::string on_purpose = "macro def\r\nmacro [1]\r\nendm\r\n$def inner\r\n";
    struct {
        const char* what;
        std::string source;
        std::string output;
        std::string console;
    } const cases[] = {
        {"a definition by an expansion, closed in the caller's file",
         on_purpose + "PRINT X\r\nendm\r\n$inner\r\nPRINT Y\r\n", "PRINT X\r\nPRINT Y\r\n", ""},
        {"a definition by an expansion, to the end of the caller's file",
         on_purpose + "PRINT X\r\n", "", "ERR# 1 (MACRO (inner) HAS NO ENDM.)\n"},
        {"a definition to the end of the file stores every line",
         "$$tail\r\nPRINT BEFORE\r\nmacro tail\r\nPRINT T1\r\nPRINT T2",
         "PRINT BEFORE\r\nPRINT T1\r\nPRINT T2\r\n", "ERR# 1 (MACRO (tail) HAS NO ENDM.)\n"},
        {"a macro line as the last line", "PRINT 1\r\nmacro m\r\n", "PRINT 1\r\n",
         "ERR# 1 (MACRO (m) HAS NO ENDM.)\n"},
        {"a definition by a subroutine, after the last line",
         "macro s\r\nmacro [1]\r\nPRINT S\r\nendm\r\n$$s\r\n", "PRINT S\r\n",
         "ERR# 1 (MACRO () HAS NO ENDM.)\n"},
        {"a stray endm is a plain line", "PRINT 1\r\nENDM x\r\nPRINT 2\r\n",
         "PRINT 1\r\nENDM x\r\nPRINT 2\r\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Processed result = process(c.source);
        EXPECT_EQ(result.output, c.output + "\x1a");
        EXPECT_EQ(result.console, c.console);
    }
}

}  // namespace
}  // namespace preprocessor
