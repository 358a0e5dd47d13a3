#include "common/warnings.h"

namespace common {

bool WarningPolicy::set(std::string_view name, bool on) {
    bool found = false;
    for (std::size_t row = 0; row < kDiagnosticTable.size(); ++row) {
        const DiagnosticId id = DiagnosticId::at_row(row);
        if (id.row().severity == Severity::kWarning && warning_name(id) == name) {
            off_.set(row, !on);
            found = true;
        }
    }
    return found;
}

std::string apply_warning_option(std::string_view word, WarningPolicy& policy) {
    if (word == "error") {
        policy.set_mode(WarningPolicy::kTreatAsErrors);
        return "";
    }
    const bool off = word.substr(0, 3) == "no-";
    if (policy.set(off ? word.substr(3) : word, !off)) {
        return "";
    }
    return "unknown option -W" + std::string(word);
}

}  // namespace common
