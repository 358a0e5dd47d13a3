/*
 * Compares two lists of diagnostics and returns the mismatches as lines of text, so an empty
 * result means agreement. The check against expectations pairs the lists off one for one, so
 * repeats count; the check between two reports first turns each into a sorted list without
 * repeats. Neither changes the caller's lists.
 */
#include "diagnostic_check.h"

#include <algorithm>
#include <iterator>

namespace verify {

namespace {

// The text of a diagnostic and of each of its notes, on one line.
std::string with_notes(const ReportedDiagnostic& diagnostic) {
    std::string text = to_text(diagnostic);
    for (const ReportedDiagnostic& note : diagnostic.notes) {
        text += " [" + to_text(note) + "]";
    }
    return text;
}

}  // namespace

std::vector<std::string> unmet_expectations(const Expectations& expected,
                                            const std::vector<ReportedDiagnostic>& reported) {
    std::vector<std::string> problems;
    for (const std::string& line : expected.malformed) {
        problems.push_back("malformed expectation: " + line);
    }
    // A copy, from which each match is struck out once: two equal reports need two expectations,
    // and with only one the second is left over as unexpected.
    std::vector<ReportedDiagnostic> unclaimed = reported;
    for (const ReportedDiagnostic& wanted : expected.diagnostics) {
        const auto found = std::find(unclaimed.begin(), unclaimed.end(), wanted);
        if (found == unclaimed.end()) {
            problems.push_back("expected but not reported: " + to_text(wanted));
        } else {
            unclaimed.erase(found);
        }
    }
    for (const ReportedDiagnostic& extra : unclaimed) {
        problems.push_back("reported but not expected: " + to_text(extra));
    }
    return problems;
}

std::vector<std::string> differences(const std::string& first_name,
                                     std::vector<ReportedDiagnostic> first,
                                     const std::string& second_name,
                                     std::vector<ReportedDiagnostic> second) {
    for (auto* list : {&first, &second}) {
        // std::unique drops only neighbours and std::set_difference needs sorted ranges, so the
        // sort comes first. If repeats stayed, a diagnostic held twice by one list and once by the
        // other would count as a difference.
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    std::vector<std::string> problems;
    const auto list_only = [&problems](const std::string& name, const auto& from,
                                       const auto& without) {
        std::vector<ReportedDiagnostic> only;
        std::set_difference(from.begin(), from.end(), without.begin(), without.end(),
                            std::back_inserter(only));
        for (const ReportedDiagnostic& diagnostic : only) {
            problems.push_back("only " + name + " reports: " + with_notes(diagnostic));
        }
    };
    list_only(first_name, first, second);
    list_only(second_name, second, first);
    return problems;
}

}  // namespace verify
