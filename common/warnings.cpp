#include "common/warnings.h"

namespace common {

std::optional<WarningId> warning_named(std::string_view name) {
    for (const WarningEntry& entry : kWarningTable) {
        if (entry.name == name) {
            return entry.id;
        }
    }
    return std::nullopt;
}

std::string apply_warning_option(std::string_view word, WarningPolicy& policy) {
    if (word == "error") {
        policy.set_mode(WarningPolicy::kTreatAsErrors);
        return "";
    }
    const bool off = word.substr(0, 3) == "no-";
    if (const std::optional<WarningId> id = warning_named(off ? word.substr(3) : word)) {
        policy.set(*id, !off);
        return "";
    }
    return "unknown option -W" + std::string(word);
}

}  // namespace common
