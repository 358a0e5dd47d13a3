// The interpreter's error report in a program's last line, and lines that
// only look like one.
#include "chain/runtime_error.h"

#include <gtest/gtest.h>

#include <utility>

#include "common/dialect.h"

namespace chain {
namespace {

struct ReportCase {
    std::string line;
    std::optional<RuntimeError> expected;
};

TEST(RuntimeError, ReadsOnlyTheInterpretersOwnReports) {
    const ReportCase cases[] = {
        // As pcbasic writes them: a no-break space, then CR LF.
        {"Illegal function call in 20\xc2\xa0\r\n", RuntimeError{"Illegal function call", 20}},
        {"Illegal function call in 20\xc2\xa0", RuntimeError{"Illegal function call", 20}},
        {"Path/File access error in 65529", RuntimeError{"Path/File access error", 65529}},
        {"Can't continue in 0 \r", RuntimeError{"Can't continue", 0}},
        {"Direct statement in file in 7", RuntimeError{"Direct statement in file", 7}},
        {"Break in 10", RuntimeError{"Break", 10}},
        // A program's own PRINT that merely looks like a report.
        {"Done in 10", std::nullopt},
        {"illegal function call in 20", std::nullopt},
        {"  Syntax error in 10", std::nullopt},
        {"Result: Overflow in 30", std::nullopt},
        {"Syntax error", std::nullopt},
        // Not a line number.
        {"Syntax error in 65530", std::nullopt},
        {"Syntax error in 100000", std::nullopt},
        {"Syntax error in -1", std::nullopt},
        {"Syntax error in 1O", std::nullopt},
        {"Syntax error in ", std::nullopt},
        {"Syntax error in 10 20", std::nullopt},
        {"Syntax error in 10\xc2", std::nullopt},
        {"", std::nullopt},
    };
    for (const ReportCase& report : cases) {
        EXPECT_EQ(runtime_error_in(report.line), report.expected) << report.line;
    }
}

TEST(RuntimeError, TheHighestLineNumberIsTheDialects) {
    common::Dialect four_digits = common::gw_basic();
    four_digits.limits.highest_line_number = 9999;
    EXPECT_EQ(runtime_error_in("Syntax error in 9999", four_digits),
              (RuntimeError{"Syntax error", 9999}));
    EXPECT_EQ(runtime_error_in("Syntax error in 10000", four_digits), std::nullopt);
    EXPECT_EQ(runtime_error_in("Syntax error in 10000"), (RuntimeError{"Syntax error", 10000}));
}

TEST(RuntimeError, ALoadFailureIsAReportWithoutALineNumber) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"Direct statement in file\xc2\xa0\r\n", "Direct statement in file"},
        {"Bad file number\xc2\xa0\r", "Bad file number"},
        // The program's own words, and a running program's warning.
        {"Bad file number\r\n", std::nullopt},
        {"Division by zero\r\n", std::nullopt},
        // A runtime error, read from the last line instead.
        {"Syntax error in 10\xc2\xa0\r\n", std::nullopt},
        {"Done\xc2\xa0\r\n", std::nullopt},
    };
    for (const auto& [line, expected] : cases) {
        EXPECT_EQ(load_failure_in(line), expected) << line;
    }
}

}  // namespace
}  // namespace chain
