/*
 * Turns the text of standard error into diagnostics that can be compared, sorted and printed. Each
 * line is tried as a diagnostic, whose place is then split into file, line and column; a note goes
 * under the diagnostic before it. Lines that do not parse are kept apart, except the closing
 * summary, which is dropped. Comparison covers the notes too, so two diagnostics that differ only
 * there are unequal.
 */
#include "reported_diagnostic.h"

#include <cctype>
#include <sstream>
#include <tuple>

#include "common/diagnostic.h"

namespace verify {

namespace {

// The tuple holds references, so it must not outlive the diagnostic. Notes come last and are
// compared by these same operators, recursively.
auto key(const ReportedDiagnostic& d) {
    return std::tie(d.where.file, d.where.line, d.where.column, d.severity, d.text, d.notes);
}

bool all_digits(const std::string& text) {
    // Without this, "FILE:" would pass an empty string to std::stoi, which throws.
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// Splits "FILE", "FILE:LINE" or "FILE:LINE:COLUMN" into the diagnostic.
void read_place(std::string place, ReportedDiagnostic& diagnostic) {
    std::vector<int> numbers;
    for (std::size_t colon;
         numbers.size() < 2 && (colon = place.rfind(':')) != std::string::npos;) {
        const std::string number = place.substr(colon + 1);
        if (!all_digits(number)) {
            break;
        }
        numbers.insert(numbers.begin(), std::stoi(number));
        place.resize(colon);
    }
    diagnostic.where.file = place;
    diagnostic.where.line = numbers.empty() ? 0 : numbers[0];
    diagnostic.where.column = numbers.size() < 2 ? 0 : numbers[1];
}

// A line "PLACE: severity: text", or false.
bool read_diagnostic_line(const std::string& line, ReportedDiagnostic& diagnostic) {
    for (const char* severity : {"error", "warning", "note"}) {
        const std::string marker = std::string(": ") + severity + ": ";
        const std::size_t at = line.find(marker);
        // A marker at the very start has no place before it, so it does not count.
        if (at != std::string::npos && at > 0) {
            read_place(line.substr(0, at), diagnostic);
            diagnostic.severity = severity;
            diagnostic.text = line.substr(at + marker.size());
            return true;
        }
    }
    return false;
}

// "INPUT: 2 errors: no output written", the last line after errors.
bool is_summary(const std::string& line) {
    const std::string ending = ": no output written";
    // The size test also keeps the subtraction below from wrapping around.
    return line.size() > ending.size() &&
           line.compare(line.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

bool operator<(const ReportedDiagnostic& a, const ReportedDiagnostic& b) {
    return key(a) < key(b);
}

bool operator==(const ReportedDiagnostic& a, const ReportedDiagnostic& b) {
    return key(a) == key(b);
}

std::string to_text(const ReportedDiagnostic& diagnostic) {
    return common::location_text(diagnostic.where) + ": " + diagnostic.severity + ": " +
           diagnostic.text;
}

StandardErrorReport read_standard_error(const std::string& text) {
    StandardErrorReport report;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        ReportedDiagnostic diagnostic;
        if (!read_diagnostic_line(line, diagnostic)) {
            if (!is_summary(line)) {
                report.other_lines.push_back(line);
            }
        } else if (diagnostic.severity == "note" && !report.diagnostics.empty()) {
            report.diagnostics.back().notes.push_back(diagnostic);
        } else {
            // A note with no diagnostic before it lands here too, as an entry of its own.
            report.diagnostics.push_back(diagnostic);
        }
    }
    return report;
}

std::vector<ReportedDiagnostic> flattened(const std::vector<ReportedDiagnostic>& diagnostics) {
    std::vector<ReportedDiagnostic> all;
    for (const ReportedDiagnostic& diagnostic : diagnostics) {
        all.push_back(diagnostic);
        // Only the copy loses its notes; the original still supplies them below.
        all.back().notes.clear();
        all.insert(all.end(), diagnostic.notes.begin(), diagnostic.notes.end());
    }
    return all;
}

}  // namespace verify
