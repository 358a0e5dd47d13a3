/*
 * Finds ERL and TRON in a BASIC line by plain substring search over a lower-case copy whose
 * strings are blotted out. For ERL it also reads the number on the other side of a relation,
 * looking both ways from the word.
 */
#include "translator/line_number_words.h"

#include <string>

#include "common/fold_case.h"

namespace translator {
namespace {

// The line in lower case with every byte inside a string made a quote, so
// that no word is found there.
std::string code_of(std::string_view text) {
    std::string folded = common::fold_case(text);
    bool in_string = false;
    // PRINT "ERL" becomes print and five quotes. An apostrophe in a string is overwritten too, and
    // a string left open is masked to the end of the line.
    for (char& c : folded) {
        if (c == '"') {
            in_string = !in_string;
        } else if (in_string) {
            c = '"';
        }
    }
    return folded;
}

bool is_relation(char c) {
    return c == '=' || c == '<' || c == '>';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The number written from `at` on after blanks, a relation and blanks; -1
// for none.
int number_after(std::string_view code, std::size_t at) {
    const auto skip_blanks = [&] {
        while (at < code.size() && code[at] == ' ') {
            ++at;
        }
    };
    skip_blanks();
    const std::size_t relation = at;
    // The whole run of relation characters is taken, so <> and >= need no case of their own.
    while (at < code.size() && is_relation(code[at])) {
        ++at;
    }
    if (at == relation) {
        return -1;
    }
    skip_blanks();
    long number = -1;
    // Starting from -1 tells no digits from a written 0. Reading stops once the number reaches a
    // million, so it stays below ten million and fits an int.
    for (; at < code.size() && is_digit(code[at]) && number < 1'000'000; ++at) {
        number = (number < 0 ? 0 : number * 10) + (code[at] - '0');
    }
    return static_cast<int>(number);
}

// The same read backwards from just before `end`.
int number_before(std::string_view code, std::size_t end) {
    const auto skip_blanks = [&] {
        while (end > 0 && code[end - 1] == ' ') {
            --end;
        }
    };
    skip_blanks();
    const std::size_t relation = end;
    while (end > 0 && is_relation(code[end - 1])) {
        --end;
    }
    if (end == relation) {
        return -1;
    }
    skip_blanks();
    std::size_t digits = end;
    // At most seven digits are taken, which keeps std::stoi within range.
    while (digits > 0 && is_digit(code[digits - 1]) && end - digits < 7) {
        --digits;
    }
    if (digits == end) {
        return -1;
    }
    return std::stoi(std::string(code.substr(digits, end - digits)));
}

}  // namespace

// The text is searched whole, so a word in a comment counts as well.
bool reads_line_numbers(std::string_view text) {
    const std::string code = code_of(text);
    return code.find("erl") != std::string::npos || code.find("tron") != std::string::npos;
}

bool traces_line_numbers(std::string_view text) {
    return code_of(text).find("tron") != std::string::npos;
}

std::vector<int> erl_comparisons(std::string_view text) {
    std::string code = code_of(text);
    // Strings are masked by now, so the first apostrophe is one outside them; without one, substr
    // keeps the whole line.
    code = code.substr(0, code.find('\''));
    std::vector<int> numbers;
    for (std::size_t at = code.find("erl"); at != std::string::npos;
         at = code.find("erl", at + 3)) {
        // Both sides are tried: 10=ERL=20 gives 20, then 10. Repeated numbers are kept.
        for (const int number : {number_after(code, at + 3), number_before(code, at)}) {
            if (number >= 0) {
                numbers.push_back(number);
            }
        }
    }
    return numbers;
}

}  // namespace translator
