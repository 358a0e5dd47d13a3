#include "preprocessor/line_warnings.h"

#include "common/diagnostic_engine.h"
#include "preprocessor/macro_table.h"

namespace preprocessor {

// The reader delivers a line longer than the dialect's longest as several
// lines.
// Where that changes what the line does (a call loses arguments to a line
// of its own, a directive acts on part of its line), the program built is
// not the one written; a line only written is merely cut, as kirn warns.
// One diagnostic for each line, whatever its pieces.
void LineWarnings::report_cut_line(std::string_view first_word,
                                   std::optional<LineRole::Kind> acting) {
    const common::SourceLine here = place_.line();
    if (acting) {
        if (first_warning_at(here, Kind::kCutLineActs)) {
            errors_.report(messages::cut_line_acts(first_word, *acting, reader_.piece_length()));
        }
        return;
    }
    if (!warned_places_.marked(here, static_cast<unsigned>(Kind::kCutLineActs)) &&
        first_warning_at(here, Kind::kCutLine)) {
        errors_.warning({"long-line", {reader_.piece_length()}});
    }
}

// Arguments beyond those the body names are dropped without a trace.
void LineWarnings::warn_of_unused_arguments(const std::string& name, std::size_t highest,
                                            std::size_t given, common::SourceLine call_place) {
    if (highest == BodyStore::kAnyArgument || given <= highest ||
        !first_warning_at(call_place, Kind::kUnusedArguments)) {
        return;
    }
    const ReportedAt at_call(place_, call_place);
    errors_.warning({"unused-arguments", {name, highest, highest == 1 ? "" : "s", given}});
}

// Arguments the body names but is not given are empty; a caller that
// leaves them out by mistake learns nothing else of it.
void LineWarnings::warn_of_missing_arguments(const std::string& name, std::size_t highest,
                                             std::size_t given, common::SourceLine call_place) {
    if (highest == BodyStore::kAnyArgument || given >= highest ||
        !first_warning_at(call_place, Kind::kMissingArguments)) {
        return;
    }
    const ReportedAt at_call(place_, call_place);
    errors_.warning({"missing-arguments", {name, highest, highest == 1 ? "" : "s", given}});
}

// Arguments are split at every comma, inside parentheses too: a call such
// as "$show MID$(a$,1,2)" gets the pieces, which is rarely what is meant.
void LineWarnings::warn_if_unbalanced(std::string_view argument) {
    if (unbalanced_warned_) {
        return;  // given once a call
    }
    int depth = 0;
    bool quoted = false;
    for (char c : argument) {
        // The quote and both parentheses lie at or below ')', letters and
        // digits above: one test passes most characters.
        if (c > ')') {
            continue;
        }
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == '(') {
            ++depth;
        } else if (!quoted && c == ')') {
            --depth;
        }
    }
    if (depth != 0 && first_warning_at(place_.line(), Kind::kUnbalancedArgument)) {
        unbalanced_warned_ = true;
        errors_.warning({"unbalanced-argument", {argument}});
    }
}

// A file with CR LF line ends reads a lone LF as part of a line.
void LineWarnings::warn_if_line_ends_mixed(const Context& file_context) {
    if (!file_context.file->mixes_line_ends()) {
        return;
    }
    const ReportedAt at_line(
        place_, {file_context.input_file_number, file_context.file->first_mixed_line()});
    errors_.warning({"mixed-line-ends"});
}

}  // namespace preprocessor
