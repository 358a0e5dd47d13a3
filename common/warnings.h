#pragma once

#include <bitset>
#include <string>
#include <string_view>
#include <utility>

#include "common/diagnostic_table.h"

namespace common {

// The NAME of a warning as -Wno-NAME and -WNAME take it: its id up to a
// dot, so that every wording of one warning goes with one name.
constexpr std::string_view warning_name(DiagnosticId id) {
    const std::string_view full = id.row().id;
    return full.substr(0, full.find('.'));
}

// What -w, -Werror, -Wno-NAME and -WNAME ask of warnings.
class WarningPolicy {
  public:
    enum Mode { kReport, kSilence, kTreatAsErrors };
    WarningPolicy(Mode mode = kReport) : mode_(mode) {}  // NOLINT: a mode is a policy

    Mode mode() const { return mode_; }
    void set_mode(Mode mode) { mode_ = mode; }
    // Every warning of that name on or off; false when no warning has it.
    bool set(std::string_view name, bool on);
    // Under -w nothing, else what -Wno-NAME left on.
    bool reports(DiagnosticId id) const { return mode_ != kSilence && !off_.test(id.index()); }

    bool operator==(const WarningPolicy&) const = default;

  private:
    Mode mode_;
    std::bitset<kDiagnosticTable.size()> off_;
};

// The word after -W: "error", "no-NAME" or "NAME". The text of the refusal
// when it is none of them, else empty. -Werror does not undo -w, given
// before or after it.
std::string apply_warning_option(std::string_view word, WarningPolicy& policy);

// Whether the word after -W is "error" or names a warning that one of the
// programs (a ProgramSet) gives: another program's is none of theirs.
bool names_a_warning_given(std::string_view word, unsigned programs);
// The refusal of a word after -W that names no warning.
std::string unknown_warning_option(std::string_view word);

}  // namespace common
