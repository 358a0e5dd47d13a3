/*
 * Turns the word after -W into a change of a WarningPolicy. The word is split into a name and
 * whether it is turned off, and the name is compared with that of the warning rows in the
 * diagnostic table, where one name may stand for several rows.
 */
#include "common/warnings.h"

namespace common {

bool WarningPolicy::set(std::string_view name, bool on) {
    bool found = false;
    for (std::size_t row = 0; row < kDiagnosticTable.size(); ++row) {
        const DiagnosticId id = DiagnosticId::at_row(row);
        if (id.row().severity == Severity::kWarning && warning_name(id) == name) {
            // off_ holds the rows turned off, hence the negation. The loop goes on after a match
            // because rows whose ids differ only after the dot share a name.
            off_.set(row, !on);
            found = true;
        }
    }
    return found;
}

namespace {

constexpr std::string_view kAsErrors = "error";

// The name in "no-NAME" or "NAME", and whether it is turned off.
std::pair<std::string_view, bool> named_warning(std::string_view word) {
    // "no-x" gives {"x", true} and "x" gives {"x", false}. A word of fewer than three letters is
    // compared as it is, since substr() cuts the length short.
    const bool off = word.substr(0, 3) == "no-";
    return {off ? word.substr(3) : word, off};
}

}  // namespace

std::string apply_warning_option(std::string_view word, WarningPolicy& policy) {
    if (word == kAsErrors) {
        // As with gcc, -w silences every warning wherever it stands.
        if (policy.mode() != WarningPolicy::kSilence) {
            policy.set_mode(WarningPolicy::kTreatAsErrors);
        }
        return "";
    }
    const auto [name, off] = named_warning(word);
    if (policy.set(name, !off)) {
        return "";
    }
    return unknown_warning_option(word);
}

bool names_a_warning_given(std::string_view word, unsigned programs) {
    if (word == kAsErrors) {
        return true;
    }
    const std::string_view name = named_warning(word).first;
    for (std::size_t row = 0; row < kDiagnosticTable.size(); ++row) {
        const DiagnosticId id = DiagnosticId::at_row(row);
        if (id.row().severity == Severity::kWarning && (id.row().programs & programs) != 0 &&
            warning_name(id) == name) {
            return true;
        }
    }
    return false;
}

std::string unknown_warning_option(std::string_view word) {
    return "unknown option -W" + std::string(word);
}

}  // namespace common
