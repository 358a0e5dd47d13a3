/*
 * Checks two scans of a BASIC line, one collecting the numbers compared with ERL and one spotting
 * TRON, both in either letter case and both ignoring quoted text.
 */
#include "translator/line_number_words.h"

#include <gtest/gtest.h>

#include <vector>

namespace translator {
namespace {

// Numbers come out in line order from either side of a comparison; targets after THEN are left
// out.
TEST(LineNumberWords, FindsTheNumbersErlIsComparedWith) {
    const struct {
        std::string_view line;
        std::vector<int> numbers;
    } cases[] = {
        {"IF ERL=470 THEN RESUME 500", {470}},
        {"IF 470 <> ERL THEN 10", {470}},
        {"IF erl>=10 AND ERL<20 THEN 9", {10, 20}},
        {"X=ERL:PRINT ERL", {}},
        {"PRINT \"ERL=5\"", {}},
        {"IF ERL=10 THEN 9 ' ERL=20", {10}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(erl_comparisons(c.line), c.numbers) << c.line;
    }
    EXPECT_TRUE(traces_line_numbers("10 tron:GOSUB 5"));
    EXPECT_FALSE(traces_line_numbers("PRINT \"TRON\""));
}

}  // namespace
}  // namespace translator
