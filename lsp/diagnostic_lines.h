#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/diagnostic_engine.h"

namespace lsp {

// One diagnostic of a run, read back from its error stream.
struct RunDiagnostic {
    enum class Severity { kError, kWarning };
    Severity severity = Severity::kError;
    common::SourceLocation where;  // line 0: the file as a whole
    std::string text;
    std::vector<common::Note> notes;
};

// The runs write their diagnostics as compilers do, "FILE:LINE: error: TEXT"
// (or "FILE:LINE:COLUMN:", or "FILE:" for a whole file) and notes as
// "FILE:LINE: note: TEXT" after them: the form editors read, documented
// and tested, is read back here. Lines of another form (a summary, a
// failure of the file system) are left out.
std::vector<RunDiagnostic> read_diagnostic_lines(std::string_view errors);

}  // namespace lsp
