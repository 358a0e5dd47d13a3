#pragma once

#include <map>
#include <set>
#include <string>

#include "common/diagnostic.h"
#include "lsp/document_store.h"
#include "lsp/message_dispatcher.h"
#include "lsp/protocol_positions.h"
#include "lsp/text_lines.h"
#include "lsp/workspace.h"

namespace lsp {

// Sends textDocument/publishDiagnostics for every file that has
// diagnostics now or had some at the last publication, so that mended
// files are cleared.
class DiagnosticPublisher {
  public:
    DiagnosticPublisher(MessageDispatcher& dispatcher, const DocumentStore& documents,
                        const ProtocolPositions& positions)
        : dispatcher_(dispatcher), documents_(documents), positions_(positions) {}

    // The document named is published in any case, so that opening a clean
    // one answers with an empty list.
    void publish(const Workspace& workspace, const std::string& document);

  private:
    // The lines of each file a publication points into, split once: a run
    // may have thousands of diagnostics in one file.
    class FileLines {
      public:
        explicit FileLines(const DocumentStore& documents) : documents_(documents) {}
        const TextLines& of(const std::string& file);

      private:
        const DocumentStore& documents_;
        std::map<std::string, TextLines> split_;
    };

    nlohmann::json diagnostic_json(const common::Diagnostic& diagnostic, FileLines& lines) const;
    // The range of a place: the whole line, or from a known column to the
    // end of the word there.
    nlohmann::json place_range(const common::SourceLocation& where, FileLines& lines) const;
    // A warning at each character of an open document that the code page
    // lacks, which the programs would read as other characters.
    void add_unmappable(const std::string& file, nlohmann::json& list) const;

    MessageDispatcher& dispatcher_;
    const DocumentStore& documents_;
    const ProtocolPositions& positions_;
    std::set<std::string> published_;  // files last published with diagnostics
};

}  // namespace lsp
