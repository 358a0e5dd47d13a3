/*
 * Turns the text of an error stream into a list of diagnostics, one line at a time. Each line is
 * split at its severity marker; the part before it is taken apart from the right into file, line
 * and column, and the part after it is the message. Errors and warnings start a new entry, while
 * notes are attached to the entry before them.
 */
#include "lsp/diagnostic_lines.h"

#include <charconv>
#include <optional>

namespace lsp {
namespace {

struct ParsedLine {
    common::SourceLocation where;
    std::string severity;
    std::string text;
};

// Accepts the text only if all of it is one non-negative int. Empty text, trailing characters, a
// minus sign and a value too large for int all give nullopt, which makes the caller treat the
// piece as part of the file name.
std::optional<int> number_at(std::string_view text) {
    int number = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, number);
    if (text.empty() || result.ec != std::errc() || result.ptr != end || number < 0) {
        return std::nullopt;
    }
    return number;
}

// "FILE[:LINE[:COLUMN]]" into its parts; the file name may hold colons.
common::SourceLocation location_of(std::string_view place) {
    common::SourceLocation where;
    std::string_view file = place;
    int numbers[2] = {0, 0};
    int found = 0;
    // Numbers are taken from the right, so the column comes out before the line: "a.bas:12:5"
    // gives numbers {5, 12}, and "a.bas:12" gives {12, 0}. A piece that is not a number ends the
    // search.
    while (found < 2) {
        const std::size_t colon = file.rfind(':');
        if (colon == std::string_view::npos) {
            break;
        }
        const std::optional<int> number = number_at(file.substr(colon + 1));
        if (!number) {
            break;
        }
        numbers[found++] = *number;
        file = file.substr(0, colon);
    }
    where.file = std::string(file);
    if (found == 1) {
        where.line = numbers[0];
    } else if (found == 2) {
        where.line = numbers[1];
        where.column = numbers[0];
    }
    return where;
}

std::optional<ParsedLine> parse_line(std::string_view line) {
    // The first marker on the line: the text after it may quote anything.
    static constexpr std::string_view kSeverities[] = {": error: ", ": warning: ", ": note: "};
    std::size_t first = std::string_view::npos;
    std::string_view marker;
    for (const std::string_view candidate : kSeverities) {
        const std::size_t at = line.find(candidate);
        // A marker at position 0 has no file name before it and does not count.
        if (at != std::string_view::npos && at > 0 && at < first) {
            first = at;
            marker = candidate;
        }
    }
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    ParsedLine parsed;
    parsed.where = location_of(line.substr(0, first));
    // Drops the ": " on both sides: of the 9 characters of ": error: " the 5 from position 2
    // remain.
    parsed.severity = std::string(marker.substr(2, marker.size() - 4));
    parsed.text = std::string(line.substr(first + marker.size()));
    return parsed;
}

}  // namespace

std::vector<RunDiagnostic> read_diagnostic_lines(std::string_view errors) {
    std::vector<RunDiagnostic> diagnostics;
    bool last_was_diagnostic = false;
    while (!errors.empty()) {
        const std::size_t end = errors.find('\n');
        const std::string_view line = errors.substr(0, end);
        errors = end == std::string_view::npos ? std::string_view() : errors.substr(end + 1);
        std::optional<ParsedLine> parsed = parse_line(line);
        if (!parsed) {
            last_was_diagnostic = false;
            continue;
        }
        if (parsed->severity == "note") {
            // The flag also guarantees that back() exists. A note leaves it set, so several notes
            // in a row join the same diagnostic; after a line of another form, notes are dropped.
            if (last_was_diagnostic) {
                diagnostics.back().notes.push_back({parsed->where, std::move(parsed->text)});
            }
            continue;
        }
        RunDiagnostic diagnostic;
        diagnostic.severity = parsed->severity == "error" ? RunDiagnostic::Severity::kError
                                                          : RunDiagnostic::Severity::kWarning;
        diagnostic.where = std::move(parsed->where);
        diagnostic.text = std::move(parsed->text);
        diagnostics.push_back(std::move(diagnostic));
        last_was_diagnostic = true;
    }
    return diagnostics;
}

}  // namespace lsp
