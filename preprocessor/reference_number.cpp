/*
 * Reads the number that a reference's text begins with. Up to nine plain digits closed by "]" are
 * handled at once; other text is first rid of blanks, tabs and line feeds, then read as based when
 * it starts with an ampersand and as decimal otherwise. Each reader stops at the first character
 * that does not fit and gives 0 when it found no digit.
 */
#include "preprocessor/reference_number.h"

#include <cstdlib>
#include <string>

namespace preprocessor {
namespace {

bool is_passed_over(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

int hex_digit_value(char c) {
    if (is_digit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // The caller checks for -1 as well as against its base, so one function serves both octal and
    // hex.
    return -1;
}

// The characters that take part in reading, without those passed over.
std::string squeezed(std::string_view text) {
    std::string result;
    for (char c : text) {
        if (!is_passed_over(c)) {
            result.push_back(c);
        }
    }
    return result;
}

double read_digits_in_base(const std::string& text, std::size_t i, int base) {
    double value = 0;
    for (; i < text.size(); ++i) {
        const int digit = hex_digit_value(text[i]);
        // A digit too large for the base ends the number: "&19" reads as 1, while "&17" reads as 1
        // * 8 + 7 = 15.
        if (digit < 0 || digit >= base) {
            break;
        }
        value = value * base + digit;
    }
    return value;
}

double read_based_number(const std::string& text) {
    // text[0] is the ampersand.
    if (text.size() > 1 && (text[1] == 'H' || text[1] == 'h')) {
        return read_digits_in_base(text, 2, 16);
    }
    if (text.size() > 1 && (text[1] == 'O' || text[1] == 'o')) {
        return read_digits_in_base(text, 2, 8);
    }
    // With no letter the octal digits start right after the ampersand; a lone "&" leaves nothing
    // to read and gives 0.
    return read_digits_in_base(text, 1, 8);
}

double read_decimal_number(const std::string& text) {
    // Rebuilt in the form strtod reads, so that the decimal value is rounded
    // once, correctly.
    std::string number;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        number.push_back(text[i++]);
    }
    bool any_digit = false;
    bool seen_point = false;
    for (; i < text.size(); ++i) {
        if (is_digit(text[i])) {
            any_digit = true;
        } else if (text[i] == '.' && !seen_point) {
            seen_point = true;
        } else {
            // A second point ends the number, so "1.2.3" reads as 1.2.
            break;
        }
        number.push_back(text[i]);
    }
    // A sign or point alone is no number.
    if (!any_digit) {
        return 0;
    }
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        ++i;
        std::string exponent;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            exponent.push_back(text[i++]);
        }
        std::size_t digits = 0;
        for (; i < text.size() && is_digit(text[i]); ++i, ++digits) {
            exponent.push_back(text[i]);
        }
        // An exponent letter without digits adds nothing to the value.
        if (digits > 0) {
            // The letter is always written as "e", since strtod does not take D for an exponent:
            // "1.5D2" becomes "1.5e2", which is 150.
            number += 'e';
            number += exponent;
        }
    }
    return std::strtod(number.c_str(), nullptr);
}

}  // namespace

double read_reference_number(std::string_view text) {
    // Most references are a few plain digits and the closing bracket.
    std::size_t digits = 0;
    double plain = 0;
    // Nine digits stay below 1e9, so every step is exact in a double. A tenth digit, or a blank as
    // in "1 2]", leaves this path for the slower one, which reads the latter as 12.
    while (digits < text.size() && digits < 9 && is_digit(text[digits])) {
        plain = plain * 10 + (text[digits] - '0');
        ++digits;
    }
    if (digits > 0 && digits < text.size() && text[digits] == ']') {
        return plain;
    }
    const std::string characters = squeezed(text);
    if (!characters.empty() && characters[0] == '&') {
        return read_based_number(characters);
    }
    return read_decimal_number(characters);
}

}  // namespace preprocessor
