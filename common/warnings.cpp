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

namespace {

constexpr std::string_view kAsErrors = "error";

// The name in "no-NAME" or "NAME", and whether it is turned off.
std::pair<std::string_view, bool> named_warning(std::string_view word) {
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
    if (const std::optional<WarningId> id = warning_named(name)) {
        policy.set(*id, !off);
        return "";
    }
    return unknown_warning_option(word);
}

bool names_a_warning_given(std::string_view word, unsigned programs) {
    if (word == kAsErrors) {
        return true;
    }
    const std::optional<WarningId> id = warning_named(named_warning(word).first);
    return id && (kWarningTable[static_cast<std::size_t>(*id)].programs & programs) != 0;
}

std::string unknown_warning_option(std::string_view word) {
    return "unknown option -W" + std::string(word);
}

}  // namespace common
