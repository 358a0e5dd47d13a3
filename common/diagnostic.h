#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/source_location.h"

namespace common {

// kNote marks the rows of the texts that notes take; no record has it.
enum class Severity { kError, kWarning, kRuntimeError, kNote };

// One diagnostic as every consumer receives it, its places already shown
// where the user wrote them. Nothing reads diagnostics back from text:
// the printer, the language server and tests all take these.
struct Diagnostic {
    std::string id;  // its row's in common/diagnostic_table.h
    Severity severity = Severity::kError;
    SourceLocation where;
    std::string text;  // for standard error
    // The line the dialogue shows for it (kirn's "ERR# n ... PROC <name> AT
    // line"), empty for one it does not show.
    std::string console;
    // A warning that -Werror made an error: its line says so.
    bool promoted = false;
    // The further places, in the order they are shown: the origin of the
    // place itself first, then each note followed by its own origin.
    std::vector<Note> notes;
};

// Where an engine hands its diagnostics.
class DiagnosticConsumer {
  public:
    virtual ~DiagnosticConsumer() = default;
    virtual void consume(const Diagnostic& diagnostic) = 0;
};

// "FILE:LINE: error: TEXT" and its notes on a stream, as compilers write
// them and editors read them.
class StandardErrorPrinter : public DiagnosticConsumer {
  public:
    explicit StandardErrorPrinter(std::ostream& errors) : errors_(errors) {}
    void consume(const Diagnostic& diagnostic) override;

  private:
    std::ostream& errors_;
};

// "error", "warning", "runtime error" or "note", as the printer writes it.
std::string_view severity_word(Severity severity);

// Every line the printer writes for a diagnostic, its notes' included.
std::string diagnostic_lines(const Diagnostic& diagnostic);

// "FILE:LINE: note: TEXT" and its line end, as a note follows a diagnostic.
std::string note_line(const Note& note);

// "FILE:LINE" or "FILE:LINE:COLUMN"; "FILE" alone for a file as a whole.
std::string location_text(const SourceLocation& where);

}  // namespace common
