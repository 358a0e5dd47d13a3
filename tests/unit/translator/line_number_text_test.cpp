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

}  // namespace
}  // namespace translator
