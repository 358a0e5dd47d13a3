#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/source_map.h"
#include "common/stop_request.h"
#include "lsp/document_store.h"
#include "lsp/source_analysis.h"
#include "lsp/symbol_index.h"

namespace lsp {

// The main sources the server follows and what it knows of each: every
// open macro or structured source that no other open main source reads;
// for an open file that none reads, the program whose last build read it
// (as its build record says, and as mkbas chooses it for that file); and
// any other open file, checked as it stands (an include file translated
// alone, a library read by a one-line source).
class Workspace {
  public:
    // folders: where include files and libraries are looked for last (-I).
    Workspace(const common::Dialect& dialect, std::vector<std::string> folders)
        : dialect_(dialect), folders_(std::move(folders)) {}

    const common::Dialect& dialect() const { return dialect_; }
    // How the analyses number the BASIC lines (mkbas --lsp --number); 1, 2,
    // 3 until set.
    void number_lines(common::LineNumbers numbers) { numbers_ = numbers; }

    struct Entry {
        ChainRole role = ChainRole::kStructuredSource;
        Analysis analysis;
        SymbolIndex index;
        // Of the last analysis that translated; kept through failed ones.
        std::optional<common::SourceMap> last_map;
    };

    // After a document was opened, changed or closed: analyses again each
    // main source that is or reads it, and settles which include files
    // stand alone. common::Stopped from the stop leaves the analyses done
    // so far; a later refresh of the same document does the rest.
    void refresh(const DocumentStore& documents, const std::string& changed,
                 common::StopRequest& stop);

    // The entries whose sources include the file, its own first.
    std::vector<const Entry*> entries_reading(const std::string& file) const;
    // Every diagnostic by file, from all entries, each once.
    std::map<std::string, std::vector<common::Diagnostic>> diagnostics() const;

  private:
    void analyse(const DocumentStore& documents, const std::string& main, ChainRole kind,
                 common::StopRequest& stop);
    // True when a main source other than the file reads it.
    bool read_by_another(const std::string& file) const;
    // Gives an open file that no main source reads the entry it belongs to.
    void settle(const DocumentStore& documents, const std::string& path, common::StopRequest& stop);

    const common::Dialect& dialect_;
    std::vector<std::string> folders_;
    common::LineNumbers numbers_;
    std::map<std::string, Entry> entries_;  // by main source
    // Open files that no open source reads, and the program, not open,
    // whose last build read each.
    std::map<std::string, std::string> programs_of_files_;
};

}  // namespace lsp
