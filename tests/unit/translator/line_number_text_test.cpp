#include "translator/line_number_text.h"

#include <gtest/gtest.h>

#include <string>

namespace translator {
namespace {

// Every carry up to five digits, the most a scratch line number has.
TEST(LineNumberText, CountsOneTwoThreeInDecimal) {
    LineNumberText number;
    for (int expected = 1; expected <= 100000; ++expected) {
        number.advance();
        ASSERT_EQ(number.value(), expected);
        ASSERT_EQ(number.view(), std::to_string(expected));
    }
}

// Steps of --number, into more digits and back to fewer, then on by one
// from where a step left it.
TEST(LineNumberText, MovesToAnyNumberAndCountsOnFromThere) {
    LineNumberText number;
    for (const long long value : {10LL, 20LL, 995LL, 1005LL, 65529LL, 7LL, 99LL, 100LL, 101LL}) {
        number.move_to(value);
        ASSERT_EQ(number.value(), value);
        ASSERT_EQ(number.view(), std::to_string(value));
    }
    number.move_to(9999);
    number.advance();
    EXPECT_EQ(number.view(), "10000");
}

}  // namespace
}  // namespace translator
