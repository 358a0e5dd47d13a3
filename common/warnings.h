#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace common {

// Every warning any program gives, named as -Wno-NAME and -WNAME name it.
// The order is that of kWarningTable below.
enum class WarningId {
    kTextAfterLabel,
    kKeywordLabel,
    kTabChange,
    kShortLine,
    kLongLine,
    kJoinedSplit,
    kProgWithoutPend,
    kNumberJump,
    kNotALabel,
    kDuplicateLabel,
    kMixedLineEnds,
    kStrayEndm,
    kNestedDefinition,
    kUnusedArguments,
    kUnbalancedArgument,
    kCommentByte,
    kComputedJump,
    kErlComparison,
    kLineNumberCommand,
    kMissingLine,
    kTabInLiteral,
};

// The programs that give a warning; mkbas gives those of kirn and wode.
enum ProgramSet : unsigned { kKirn = 1, kWode = 2, kBas2p = 4 };

struct WarningEntry {
    WarningId id;
    std::string_view name;
    unsigned programs;
};

// Indexed by WarningId: each row stands at its id's place (checked below),
// so the name of an id is one look-up.
inline constexpr std::array kWarningTable = {
    WarningEntry{WarningId::kTextAfterLabel, "text-after-label", kKirn},
    WarningEntry{WarningId::kKeywordLabel, "keyword-label", kKirn},
    WarningEntry{WarningId::kTabChange, "tab-change", kKirn},
    WarningEntry{WarningId::kShortLine, "short-line", kKirn},
    WarningEntry{WarningId::kLongLine, "long-line", kKirn | kWode},
    WarningEntry{WarningId::kJoinedSplit, "joined-split", kKirn},
    WarningEntry{WarningId::kProgWithoutPend, "prog-without-pend", kKirn},
    WarningEntry{WarningId::kNumberJump, "number-jump", kKirn},
    WarningEntry{WarningId::kNotALabel, "not-a-label", kKirn},
    WarningEntry{WarningId::kDuplicateLabel, "duplicate-label", kKirn},
    WarningEntry{WarningId::kMixedLineEnds, "mixed-line-ends", kKirn | kWode},
    WarningEntry{WarningId::kStrayEndm, "stray-endm", kWode},
    WarningEntry{WarningId::kNestedDefinition, "nested-definition", kWode},
    WarningEntry{WarningId::kUnusedArguments, "unused-arguments", kWode},
    WarningEntry{WarningId::kUnbalancedArgument, "unbalanced-argument", kWode},
    WarningEntry{WarningId::kCommentByte, "comment-byte", kBas2p},
    WarningEntry{WarningId::kComputedJump, "computed-jump", kBas2p},
    WarningEntry{WarningId::kErlComparison, "erl-comparison", kBas2p},
    WarningEntry{WarningId::kLineNumberCommand, "line-number-command", kBas2p},
    WarningEntry{WarningId::kMissingLine, "missing-line", kBas2p},
    WarningEntry{WarningId::kTabInLiteral, "tab-in-literal", kBas2p},
};

constexpr bool table_follows_ids() {
    for (std::size_t n = 0; n < kWarningTable.size(); ++n) {
        if (static_cast<std::size_t>(kWarningTable[n].id) != n) {
            return false;
        }
    }
    return true;
}
static_assert(table_follows_ids(), "kWarningTable rows stand in WarningId order");
static_assert(kWarningTable.size() == static_cast<std::size_t>(WarningId::kTabInLiteral) + 1,
              "every WarningId has its row");

constexpr std::string_view warning_name(WarningId id) {
    return kWarningTable[static_cast<std::size_t>(id)].name;
}

std::optional<WarningId> warning_named(std::string_view name);

// A warning's text with its id, as a finder hands it on to the engine.
struct WarningText {
    WarningId id;
    std::string text;
};

// What -w, -Werror, -Wno-NAME and -WNAME ask of warnings.
class WarningPolicy {
  public:
    enum Mode { kReport, kSilence, kTreatAsErrors };
    WarningPolicy(Mode mode = kReport) : mode_(mode) {}  // NOLINT: a mode is a policy

    Mode mode() const { return mode_; }
    void set_mode(Mode mode) { mode_ = mode; }
    void set(WarningId id, bool on) { off_.set(static_cast<std::size_t>(id), !on); }
    // Under -w nothing, else what -Wno-NAME left on.
    bool reports(WarningId id) const {
        return mode_ != kSilence && !off_.test(static_cast<std::size_t>(id));
    }

    bool operator==(const WarningPolicy&) const = default;

  private:
    Mode mode_;
    std::bitset<kWarningTable.size()> off_;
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
