#pragma once

#include <string>
#include <vector>

#include "common/source_location.h"

namespace verify {

// A diagnostic as a user meets it: the place, the severity word and the
// text, with the notes that follow it. The file is named relative to the
// case folder.
struct ReportedDiagnostic {
    common::SourceLocation where;
    std::string severity;  // "error", "warning" or "note"
    std::string text;
    std::vector<ReportedDiagnostic> notes;

    friend bool operator<(const ReportedDiagnostic& a, const ReportedDiagnostic& b);
    friend bool operator==(const ReportedDiagnostic& a, const ReportedDiagnostic& b);
};

// "FILE:LINE:COLUMN: severity: text", as standard error shows it.
std::string to_text(const ReportedDiagnostic& diagnostic);

// What mkbas wrote on standard error: every diagnostic with its notes,
// and the lines that are neither a diagnostic nor the closing summary.
struct StandardErrorReport {
    std::vector<ReportedDiagnostic> diagnostics;
    std::vector<std::string> other_lines;
};

StandardErrorReport read_standard_error(const std::string& text);

// The diagnostics and, after each, its notes, as one list.
std::vector<ReportedDiagnostic> flattened(const std::vector<ReportedDiagnostic>& diagnostics);

}  // namespace verify
