#pragma once

#include <map>
#include <string>
#include <vector>

#include "reported_diagnostic.h"

namespace verify {

// The diagnostics a case's comments expect, and the comments that name
// none correctly (a misspelt severity, a line before the first).
struct Expectations {
    std::vector<ReportedDiagnostic> diagnostics;  // without notes: each stands alone
    std::vector<std::string> malformed;
};

// Reads every "expect-SEVERITY[@LINE][:COLUMN]: TEXT" in the files, by
// name relative to the case folder, with their contents. LINE is +N or -N
// from the comment's line, or a line number; without it the comment's own
// line is meant.
Expectations read_expectations(const std::map<std::string, std::string>& files);

// The files without the comments that hold an expectation: a line that is
// one becomes empty, and a comment after a statement goes with the blanks
// before it, so that every other line keeps its number and its columns.
std::map<std::string, std::string> without_expectations(
    const std::map<std::string, std::string>& files);

}  // namespace verify
