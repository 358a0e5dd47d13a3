#pragma once

#include <string>
#include <string_view>

#include "common/diagnostic_engine.h"
#include "common/dialect.h"
#include "common/error_count.h"
#include "common/source_places.h"
#include "translator/label_references.h"
#include "translator/label_table.h"
#include "translator/source_columns.h"
#include "translator/word_scanner.h"

namespace translator {

// Pass two's word-by-word path: a scratch line read word by word, its label
// references replaced by line numbers. Pass two takes it for every line
// that its quicker paths leave; the tests compare those paths with it.
class ReferenceExamination {
  public:
    // The dialect's keywords are never label references.
    ReferenceExamination(const LabelTable& labels, common::ErrorCount& errors,
                         const common::Dialect& dialect);

    // Missing labels also go to the engine, at the lines they were written on.
    void report_to(common::DiagnosticEngine& engine, const common::SourcePlaces& places) {
        references_.report_to(engine, places);
    }
    void find_columns_with(SourceColumns& columns) { references_.find_columns_with(columns); }
    void number_with(const LineNumbering& numbering) { references_.number_with(numbering); }
    void suggest_labels_from(const LabelDefinitions& definitions) {
        references_.suggest_labels_from(definitions);
    }

    // The working line "number text" with its references replaced; valid
    // until the next call. Origin is the source line the text came from.
    std::string_view line(std::string_view number, std::string_view text,
                          common::SourceLine origin = {});

  private:
    // The examination from the scanner's current word, the first of the
    // text starting at text_start, to the line's end.
    void replace_references(std::size_t text_start);

    WordScanner scanner_;
    LabelReferences references_;
    const common::CommentForms& comments_;
    std::string working_line_;  // room for building working lines
};

}  // namespace translator
