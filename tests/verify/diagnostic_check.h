#pragma once

#include <string>
#include <vector>

#include "expected_diagnostics.h"
#include "reported_diagnostic.h"

namespace verify {

// What is wrong with a run against the expectations, one line each: an
// expected diagnostic not reported at its place, a reported one that no
// comment expects, a malformed expectation.
std::vector<std::string> unmet_expectations(const Expectations& expected,
                                            const std::vector<ReportedDiagnostic>& reported);

// Where two reports of the same files differ, each diagnostic with its
// notes: the ones only the first has, then the ones only the second has.
// A diagnostic repeated at one place counts once, as the language server
// shows it once.
std::vector<std::string> differences(const std::string& first_name,
                                     std::vector<ReportedDiagnostic> first,
                                     const std::string& second_name,
                                     std::vector<ReportedDiagnostic> second);

}  // namespace verify
