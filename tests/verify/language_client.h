#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "reported_diagnostic.h"

namespace verify {

// What the language server published for the files of a folder after one
// of them was opened: the last list for each file, or why there is none.
struct PublishedDiagnostics {
    std::vector<ReportedDiagnostic> diagnostics;
    std::string failure;  // empty when the session went as it should
};

// Starts `MKBAS --lsp` in the folder, as an editor does: initialize, open
// the source with the text on the disk (the other files stay there), then
// ask for shutdown, whose answer comes only after the open document is
// analysed, and exit. A place is read back as standard error writes it:
// a range over the whole line is a place without a column.
PublishedDiagnostics publish_diagnostics(const std::string& mkbas,
                                         const std::filesystem::path& folder,
                                         const std::string& source);

// A diagnostic of standard error as the server's range shows it: a place
// at the first column of a line without blanks, or past its end, is marked
// as the whole line, and a file as a whole at its first line.
ReportedDiagnostic as_the_server_marks(const std::filesystem::path& folder,
                                       ReportedDiagnostic diagnostic);

}  // namespace verify
