#pragma once

#include <string>
#include <vector>

#include "common/diagnostic_engine.h"
#include "common/source_places.h"
#include "translator/imported_numbers.h"
#include "translator/kept_numbering.h"
#include "translator/label_table.h"
#include "translator/pass_one_lines.h"

namespace translator {

// What the lines of a run that keeps an import's old numbers want: each
// line of the input that still reads as imported its old number; lines of
// include files and lines pass one adds none.
class OldNumbers {
  public:
    OldNumbers(const ImportedNumbers& imported, const PassOneLines& scratch,
               const common::SourcePlaces& places, const std::string& input);

    // Before the labels are sorted. A label of an old line that wrote
    // nothing (a comment line) stands for the line after its comment line,
    // which has a number of its own; a jump to the comment line runs the
    // same, so the label stands for that line, under the old number, and
    // the jump reads as it did.
    void move_labels(const PassOneLines& scratch, LabelTable& labels) const;

    // After the labels are sorted; numbers up to highest.
    KeptNumbering numbering(const LabelTable& labels, long long highest) const;

  private:
    std::vector<int> wanted_;  // [0] for position 1; 0 for none
};

// Where the old numbers could not all be kept: a warning at the first line
// numbered anew with a note at each, and a warning where the program's run
// shows numbers (ERL compared with a number whose line moved, TRON).
void report_changed_numbers(const KeptNumbering& numbering, const PassOneLines& scratch,
                            const common::SourcePlaces& places,
                            common::DiagnosticEngine& diagnostics);

}  // namespace translator
