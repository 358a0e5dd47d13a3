#include "preprocessor/reference_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace preprocessor {
namespace {

struct NumberCase {
    const char* text;  // the text after "[", including the closing "]"
    double value;
};

TEST(ReferenceNumber, ReadsTheNumberTheTextBeginsWith) {
    const NumberCase cases[] = {
        {"1]", 1},        {"12]", 12},     {"+3]", 3},
        {"-5]", -5},      {"1.5]", 1.5},   {".5]", 0.5},
        {"2.]", 2},       {"1.2.3]", 1.2},  // a second point ends the number
        {" 1 2 ]", 12},                     // blanks are passed over wherever they stand
        {"\t-\n1]", -1},                    // so are tabs and line feeds
        {"2E1]", 20},     {"2e+1]", 20},   {"25E-1]", 2.5},
        {"1D2]", 100},  // D is an exponent letter too
        {"3d]", 3},     // an exponent letter without digits adds nothing
        {"3E-]", 3},      {"&H1F]", 31},   {"&h1f]", 31},
        {"&H]", 0},       {"&17]", 15},  // a bare ampersand is octal
        {"&O17]", 15},    {"&o18]", 1},  // 8 is no octal digit
        {"& H 1 0]", 16}, {"]", 0},      // no number at all
        {"x]", 0},        {"+]", 0},       {".]", 0},
        {"-&H10]", 0},                  // no sign before an ampersand
        {"2x]", 2},       {"1]2]", 1},  // the first "]" ends the number
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(std::string("text: [") + c.text + "]");
        EXPECT_DOUBLE_EQ(read_reference_number(c.text), c.value);
    }
}

TEST(ReferenceNumber, HugeNumbersReadAsInfinity) {
    EXPECT_TRUE(std::isinf(read_reference_number("1E999]")));
    EXPECT_EQ(read_reference_number("1E-999]"), 0);
}

}  // namespace
}  // namespace preprocessor
