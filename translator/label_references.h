#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "common/diagnostic_engine.h"
#include "common/dialect.h"
#include "common/error_count.h"
#include "common/source_places.h"
#include "translator/label_definitions.h"
#include "translator/label_table.h"
#include "translator/line_numbering.h"
#include "translator/source_columns.h"
#include "translator/word_scanner.h"

namespace translator {

// Replaces the label references of one working line in pass two: the word
// after RESTORE, RESUME, RETURN, GOTO or GOSUB as whole words (none when the
// keyword ends its statement), after "on" every word to the end of its
// statement, a label standing alone after THEN or ELSE, and a label after
// RUN. Each name not in the label table after the first five keywords or
// in an ON list is reported.
class LabelReferences {
  public:
    // A keyword of the dialect after THEN or ELSE is BASIC, not a label.
    LabelReferences(WordScanner& scanner, const LabelTable& labels, common::ErrorCount& errors,
                    const common::Dialect& dialect);

    // Missing labels go to the engine, at the source line of the working
    // line; without one (tests) they are only counted.
    void report_to(common::DiagnosticEngine& engine, const common::SourcePlaces& places) {
        engine_ = &engine;
        places_ = &places;
    }
    // Where missing labels get their columns; none without.
    void find_columns_with(SourceColumns& columns) { columns_ = &columns; }
    // A missing label one slip from a defined one gets a note at it; none
    // without.
    void suggest_labels_from(const LabelDefinitions& definitions) { definitions_ = &definitions; }
    // The labels hold positions; a reference becomes the number the line
    // at that position is written under. Without it, the position.
    void number_with(const LineNumbering& numbering) { numbering_ = &numbering; }

    // Called at the start of each working line, with where it came from:
    // pass one's text of it begins at text_start in the scanner's line.
    void start_line(common::SourceLine origin, std::string_view text, std::size_t text_start) {
        on_flag_ = false;
        origin_ = origin;
        text_ = text;
        text_start_ = text_start;
        growth_ = 0;
    }
    // Examines the current word of the scanner; may take further words,
    // rewrite the working line and move the scan position.
    void examine();
    // False for a word that examine would leave alone: one that is none of
    // the words it acts on. Most words of a line are not, and the test
    // takes one look at a table.
    static bool may_act_on(std::string_view word);

  private:
    enum class Mode { kSingle, kOnList };

    void examine_after_branch(std::string_view branch);
    void examine_after_run();
    void resolve_on_list();
    // The word just scanned as a label; found is its line when the caller
    // looked it up already.
    void resolve(Mode mode, std::optional<int> found = std::nullopt);
    void warn(const common::Message& message, const std::vector<common::Note>& notes = {});
    bool reads_as_keyword(std::string_view word) const;
    // The place of the reference being resolved, its column where known.
    common::SourceLocation reference_place(std::string_view reference) const;
    std::vector<common::Note> label_meant(std::string_view missing) const;

    WordScanner& scanner_;
    const LabelTable& labels_;
    const common::Dialect& dialect_;
    common::ErrorCount& errors_;
    common::DiagnosticEngine* engine_ = nullptr;
    const common::SourcePlaces* places_ = nullptr;
    SourceColumns* columns_ = nullptr;
    const LabelDefinitions* definitions_ = nullptr;
    const LineNumbering* numbering_ = nullptr;
    common::SourceLine origin_;
    std::string_view text_;
    std::size_t text_start_ = 0;
    // How much longer the replacements so far made the line.
    long long growth_ = 0;
    bool on_flag_ = false;
    std::string replacement_;  // the line number that replaces a name
};

}  // namespace translator
