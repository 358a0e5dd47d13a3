/*
 * Carries old line numbers from an import through to the final numbering. The constructor stores
 * one wish per pass-one line, and the other steps find it by position, counted from 1, so the
 * lines must not change in between. Labels are moved first, since numbering asks them which lines
 * are jump targets. The report then compares the resulting numbering with the program text.
 */
#include "translator/old_numbers.h"

#include <vector>

#include "translator/line_emitter.h"
#include "translator/line_number_words.h"

namespace translator {

OldNumbers::OldNumbers(const ImportedNumbers& imported, const PassOneLines& scratch,
                       const common::SourcePlaces& places, const std::string& input) {
    wanted_.reserve(static_cast<std::size_t>(scratch.size()));
    int input_file = -1;
    scratch.for_each_place([&](int, common::SourceLine origin, const auto&) {
        // Once the input's file index is found, later lines compare integers and need no path
        // lookup.
        if (input_file < 0 && origin.file >= 0 && places.location(origin).file == input) {
            input_file = origin.file;  // the first file read
        }
        // Appended in visiting order, so position p is found at index p - 1; a 0 keeps the place
        // of a line without a wish.
        wanted_.push_back(origin.file == input_file ? imported.old_number(origin.line) : 0);
    });
}

void OldNumbers::move_labels(const PassOneLines& scratch, LabelTable& labels) const {
    std::vector<char> comment_lines(wanted_.size() + 1, 0);
    scratch.for_each([&](int position, std::string_view text, common::SourceLine) {
        comment_lines[static_cast<std::size_t>(position)] = is_label_comment(text) ? 1 : 0;
    });
    const auto wanted = [this](int position) {
        return wanted_[static_cast<std::size_t>(position - 1)];
    };
    labels.move_lines([&](int line) {
        // With a comment wanting 100 at position 4 and 110 wanted at position 5, a label on 5
        // moves to 4. If both want 100 it stays. Position 1 has no line before it.
        const bool onto_comment = line > 1 && comment_lines[static_cast<std::size_t>(line - 1)] &&
                                  wanted(line - 1) != 0 && wanted(line - 1) != wanted(line);
        return onto_comment ? line - 1 : line;
    });
}

KeptNumbering OldNumbers::numbering(const LabelTable& labels, long long highest) const {
    std::vector<KeptNumbering::Wish> wishes;
    wishes.reserve(wanted_.size());
    for (std::size_t i = 0; i < wanted_.size(); ++i) {
        // A line without an old number is passed as no target, even if a jump leads to it.
        wishes.push_back(
            {wanted_[i], wanted_[i] != 0 && labels.is_target(static_cast<int>(i) + 1)});
    }
    return KeptNumbering(wishes, highest);
}

void report_changed_numbers(const KeptNumbering& numbering, const PassOneLines& scratch,
                            const common::SourcePlaces& places,
                            common::DiagnosticEngine& diagnostics) {
    const std::vector<KeptNumbering::Renumbered>& renumbered = numbering.renumbered();
    if (renumbered.empty()) {
        return;
    }
    // One element more than there are lines, so that positions index it directly; element 0 stays
    // unused.
    std::vector<common::SourceLine> origins(static_cast<std::size_t>(scratch.size()) + 1);
    scratch.for_each_place([&](int position, common::SourceLine origin, const auto&) {
        origins[static_cast<std::size_t>(position)] = origin;
    });
    const auto where = [&](int position) {
        return places.location(origins[static_cast<std::size_t>(position)]);
    };
    std::vector<common::Note> notes;
    for (const KeptNumbering::Renumbered& line : renumbered) {
        notes.push_back({where(line.position),
                         common::message_text({"line-renumbered", {line.wanted, line.given}})});
    }
    diagnostics.report(where(renumbered.front().position),
                       {"old-numbers-changed", {static_cast<long long>(renumbered.size())}}, notes);
    scratch.for_each([&](int position, std::string_view text, common::SourceLine) {
        if (!reads_line_numbers(text)) {
            return;
        }
        for (const int compared : erl_comparisons(text)) {
            const long long given = numbering.number_given_for(compared);
            // If the line that was 100 now has 120, ERL compared with 100 is reported with both
            // numbers; a result of 0 is passed over.
            if (given != 0 && given != compared) {
                diagnostics.report(where(position), {"erl-number-changed", {compared, given}});
            }
        }
        // Tracing names no particular number, so the warning carries the count of renumbered lines
        // instead.
        if (traces_line_numbers(text)) {
            diagnostics.report(where(position), {"tron-number-changed",
                                                 {static_cast<long long>(renumbered.size())}});
        }
    });
}

}  // namespace translator
