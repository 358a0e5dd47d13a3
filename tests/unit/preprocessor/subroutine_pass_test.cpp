#include "preprocessor/subroutine_pass.h"

#include <gtest/gtest.h>

#include <string>

#include "macro_processor_fixture.h"

namespace preprocessor {
namespace {

// After the main input, each requested macro is written once, in the order
// of its first request, requests made by subroutines included; a request of
// a macro never defined ends the pass there.
TEST(SubroutinePass, EachRequestIsWrittenOnceInOrderOfFirstRequest) {
    const std::string definitions =
        "macro a\r\nPRINT \"A\"\r\nendm\r\nmacro b\r\nPRINT \"B\"\r\n$$c\r\nendm\r\n"
        "macro c\r\nPRINT \"C\"\r\n$$a\r\nendm\r\n";
    struct {
        const char* what;
        std::string requests;
        std::string output;
        std::string console;
    } const cases[] = {
        {"none", "", "PRINT 0\r\n", ""},
        {"repeated, folded", "$$b\r\n$$A\r\n$$B\r\n",
         "PRINT 0\r\nPRINT \"B\"\r\nPRINT \"A\"\r\nPRINT \"C\"\r\n", ""},
        {"by a subroutine only", "$$c\r\n", "PRINT 0\r\nPRINT \"C\"\r\nPRINT \"A\"\r\n", ""},
        {"one never defined", "$$a\r\n$$zz\r\n$$b\r\n", "PRINT 0\r\nPRINT \"A\"\r\n",
         "ERR# 1 (SUBROUTINE (zz) NOT FOUND!)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Processed result = process(c.requests + definitions + "PRINT 0\r\n");
        EXPECT_EQ(result.output, c.output + "\x1a");
        EXPECT_EQ(result.console, c.console);
    }
}

}  // namespace
}  // namespace preprocessor
