#pragma once

#include <charconv>
#include <string>

namespace common {

// Appends the decimal digits of a number (a minus sign first when negative),
// without building a string of its own.
inline void append_decimal(std::string& text, long long number) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    text.append(digits, result.ptr);
}

}  // namespace common
