/*
 * Recognises interpreter error reports in printed text by exact comparison with a fixed list of
 * messages. Both readers strip what trails the report and look the rest up in that list. They
 * differ in the evidence they ask for: runtime_error_in needs " in " and a line number after the
 * message, load_failure_in a no-break space at the end and no number. The work is done on views
 * into the caller's text, and strings are made only for a result.
 */
#include "chain/runtime_error.h"

#include <algorithm>
#include <array>

namespace chain {
namespace {

// A program stopped by Ctrl-C.
constexpr std::string_view kBreak = "Break";

// The interpreter's error messages, spelled as pcbasic prints them.
constexpr std::array<std::string_view, 53> kErrorMessages = {
    "NEXT without FOR",
    "Syntax error",
    "RETURN without GOSUB",
    "Out of DATA",
    "Illegal function call",
    "Overflow",
    "Out of memory",
    "Undefined line number",
    "Subscript out of range",
    "Duplicate Definition",
    "Division by zero",
    "Illegal direct",
    "Type mismatch",
    "Out of string space",
    "String too long",
    "String formula too complex",
    "Can't continue",
    "Undefined user function",
    "No RESUME",
    "RESUME without error",
    "Unprintable error",
    "Missing operand",
    "Line buffer overflow",
    "Device Timeout",
    "Device Fault",
    "FOR without NEXT",
    "Out of paper",
    "WHILE without WEND",
    "WEND without WHILE",
    "FIELD overflow",
    "Internal error",
    "Bad file number",
    "File not found",
    "Bad file mode",
    "File already open",
    "Device I/O error",
    "File already exists",
    "Disk full",
    "Input past end",
    "Bad record number",
    "Bad file name",
    "Direct statement in file",
    "Too many files",
    "Device Unavailable",
    "Communication buffer overflow",
    "Permission Denied",
    "Disk not Ready",
    "Disk media error",
    "Advanced Feature",
    "Rename across disks",
    "Path/File access error",
    "Path not found",
    kBreak,
};

// Two bytes in UTF-8, which have to be removed as a pair; the single-byte test below matches
// neither.
constexpr std::string_view kNoBreakSpace = "\xc2\xa0";
constexpr std::string_view kBeforeLine = " in ";

std::string_view without_trailing_blanks(std::string_view text) {
    // Repeats because the blanks can be mixed: "20", a no-break space, CR and LF lose the LF, the
    // CR and then the pair, leaving "20". Text made up of blanks alone ends as an empty view.
    for (;;) {
        if (text.ends_with(kNoBreakSpace)) {
            text.remove_suffix(kNoBreakSpace.size());
        } else if (!text.empty() && (text.back() == '\r' || text.back() == ' ' ||
                                     text.back() == '\t' || text.back() == '\n')) {
            text.remove_suffix(1);
        } else {
            return text;
        }
    }
}

std::optional<int> line_number(std::string_view digits, long highest) {
    // At most five digits keep the value within 99999, so the int below cannot overflow. Signs and
    // inner blanks are refused by the digit test, while leading zeros are accepted: "00020" gives
    // 20.
    if (digits.empty() || digits.size() > 5) {
        return std::nullopt;
    }
    int number = 0;
    for (char digit : digits) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        number = number * 10 + (digit - '0');
    }
    if (number > highest) {
        return std::nullopt;
    }
    return number;
}

bool is_error_message(std::string_view text) {
    return std::find(kErrorMessages.begin(), kErrorMessages.end(), text) != kErrorMessages.end();
}

}  // namespace

std::optional<RuntimeError> runtime_error_in(std::string_view last_line,
                                             const common::Dialect& dialect) {
    const std::string_view report = without_trailing_blanks(last_line);
    // The last " in " is taken because a message can contain one itself: "Direct statement in file
    // in 10" splits before the 10. Without a number, "file" fails as a line number and there is no
    // result.
    const std::size_t before_line = report.rfind(kBeforeLine);
    if (before_line == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view message = report.substr(0, before_line);
    const std::optional<int> line = line_number(report.substr(before_line + kBeforeLine.size()),
                                                dialect.limits.highest_line_number);
    if (!line || !is_error_message(message)) {
        return std::nullopt;
    }
    return RuntimeError{std::string(message), *line};
}

bool is_break(const RuntimeError& error) {
    return error.message == kBreak;
}

std::optional<std::string> load_failure_in(std::string_view first_line) {
    std::string_view report = first_line;
    // This strips less than without_trailing_blanks and stops at a no-break space, because the
    // next test needs to see it. "Bad file number" followed by a no-break space and CR LF passes;
    // the same words with only CR LF do not.
    while (report.ends_with('\r') || report.ends_with('\n') || report.ends_with(' ')) {
        report.remove_suffix(1);
    }
    if (!report.ends_with(kNoBreakSpace)) {
        return std::nullopt;
    }
    report = without_trailing_blanks(report);
    // The whole remaining text must be a message, so a report that ends in a line number is not
    // taken for a load failure.
    if (!is_error_message(report)) {
        return std::nullopt;
    }
    return std::string(report);
}

}  // namespace chain
