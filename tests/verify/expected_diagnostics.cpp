/*
 * Reads expectations out of the comments in source files and can also strip those comments. The
 * small take functions each cut what they recognise off the front of a string; read_one calls them
 * in the order the parts are written, so each sees only what the earlier ones left. Reading and
 * stripping look for the same marker and use the first one on a line. A comment that cannot be
 * read goes into the malformed list instead of being passed over.
 */
#include "expected_diagnostics.h"

#include <cctype>
#include <sstream>

namespace verify {

namespace {

const std::string kMarker = "expect-";

// Reads the digits at the front of text into number; false when none.
bool take_number(std::string& text, int& number) {
    std::size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) {
        ++digits;
    }
    if (digits == 0) {
        return false;
    }
    number = std::stoi(text.substr(0, digits));
    text.erase(0, digits);
    return true;
}

// On a mismatch text stays untouched, so a caller can try one word after another.
bool take_word(std::string& text, const std::string& word) {
    if (text.compare(0, word.size(), word) != 0) {
        return false;
    }
    text.erase(0, word.size());
    return true;
}

bool take_severity(std::string& text, std::string& severity) {
    for (const char* word : {"error", "warning", "note"}) {
        if (take_word(text, word)) {
            severity = word;
            return true;
        }
    }
    return false;
}

// "@+N", "@-N" or "@N" after the severity: the line meant.
bool take_line(std::string& text, int comment_line, int& line) {
    line = comment_line;
    if (!take_word(text, "@")) {
        return true;
    }
    const int sign = take_word(text, "+") ? 1 : take_word(text, "-") ? -1 : 0;
    int number = 0;
    if (!take_number(text, number)) {
        return false;
    }
    line = sign == 0 ? number : comment_line + sign * number;
    return line >= 1;
}

std::string without_trailing_blanks(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

// The expectation that follows the marker, or false when it is malformed.
bool read_one(std::string rest, int comment_line, ReportedDiagnostic& expected) {
    if (!take_severity(rest, expected.severity) ||
        !take_line(rest, comment_line, expected.where.line)) {
        return false;
    }
    if (!take_word(rest, ":")) {
        return false;
    }
    if (!rest.empty() && rest[0] != ' ' &&
        (!take_number(rest, expected.where.column) || !take_word(rest, ":"))) {
        return false;
    }
    if (!take_word(rest, " ")) {
        return false;
    }
    expected.text = without_trailing_blanks(rest);
    return !expected.text.empty();
}

// The line without the comment that holds the marker at the position
// given; a line whose comment begins other than with ' stays as it is.
std::string without_comment(const std::string& line, std::size_t marker) {
    // The nearest quote at or before the marker, so an apostrophe earlier in the line survives.
    const std::size_t quote = line.rfind('\'', marker);
    if (quote == std::string::npos) {
        return line;
    }
    std::string kept = line.substr(0, quote);
    while (!kept.empty() && (kept.back() == ' ' || kept.back() == '\t')) {
        kept.pop_back();
    }
    return kept;
}

}  // namespace

std::map<std::string, std::string> without_expectations(
    const std::map<std::string, std::string>& files) {
    std::map<std::string, std::string> stripped;
    for (const auto& [name, bytes] : files) {
        std::istringstream lines(bytes);
        // The entry is made before the first line is read, so an empty file stays in the result.
        std::string& text = stripped[name];
        for (std::string line; std::getline(lines, line);) {
            const std::size_t at = line.find(kMarker);
            text += (at == std::string::npos ? line : without_comment(line, at)) + "\n";
        }
    }
    return stripped;
}

Expectations read_expectations(const std::map<std::string, std::string>& files) {
    Expectations expectations;
    for (const auto& [name, bytes] : files) {
        std::istringstream lines(bytes);
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            const std::size_t at = line.find(kMarker);
            if (at == std::string::npos) {
                continue;
            }
            ReportedDiagnostic expected;
            expected.where.file = name;
            // A failed read may leave expected half filled; it is then dropped and only the line's
            // own text is kept.
            if (read_one(line.substr(at + kMarker.size()), number, expected)) {
                expectations.diagnostics.push_back(expected);
            } else {
                expectations.malformed.push_back(name + ":" + std::to_string(number) + ": " +
                                                 without_trailing_blanks(line));
            }
        }
    }
    return expectations;
}

}  // namespace verify
