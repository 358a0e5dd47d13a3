/*
 * Checks each diagnostic's place and then those of its notes, and counts the errors for a caller
 * to set against the run's summary.
 */
#include "fuzz/shown_diagnostics.h"

#include <algorithm>

#include "fuzz/fuzz_support.h"

namespace fuzz {

void ShownDiagnostics::consume(const common::Diagnostic& diagnostic) {
    check(!diagnostic.text.empty(), "a diagnostic without a text");
    check_place(diagnostic.where);
    for (const common::Note& note : diagnostic.notes) {
        check(!note.text.empty(), "a note without a text");
        check_place(note.where);
    }
    const std::string lines = common::diagnostic_lines(diagnostic);
    check(lines.starts_with(common::location_text(diagnostic.where) + ": "),
          "a diagnostic's line does not start with its place");
    // At least one line for the message and one per note: two notes need three line ends, and more
    // are allowed.
    check(static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n')) >=
              1 + diagnostic.notes.size(),
          "a diagnostic printed on fewer lines than it has notes");
    if (diagnostic.severity == common::Severity::kError) {
        ++errors_;
    }
}

void ShownDiagnostics::check_place(const common::SourceLocation& where) const {
    check(where.line >= 0 && where.column >= 0, "a place before the first line or column");
    check(where.line > 0 || where.column == 0, "a column without a line");
    // An empty name is no file, so it skips the search below.
    if (where.file.empty()) {
        return;
    }
    if (std::find(readable_.begin(), readable_.end(), where.file) == readable_.end()) {
        fail("a diagnostic names the file " + where.file + ", which the run cannot read");
    }
}

}  // namespace fuzz
