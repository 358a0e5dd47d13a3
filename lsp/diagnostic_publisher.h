#pragma once

#include <set>
#include <string>

#include "lsp/document_store.h"
#include "lsp/message_dispatcher.h"
#include "lsp/position_encoding.h"
#include "lsp/workspace.h"

namespace lsp {

// Sends textDocument/publishDiagnostics for every file that has
// diagnostics now or had some at the last publication, so that mended
// files are cleared.
class DiagnosticPublisher {
  public:
    DiagnosticPublisher(MessageDispatcher& dispatcher, const DocumentStore& documents,
                        const PositionEncoding& encoding)
        : dispatcher_(dispatcher), documents_(documents), encoding_(encoding) {}

    // The document named is published in any case, so that opening a clean
    // one answers with an empty list.
    void publish(const Workspace& workspace, const std::string& document);

  private:
    nlohmann::json diagnostic_json(const RunDiagnostic& diagnostic, const std::string& file) const;
    // The range of a place: the whole line, or from a known column to the
    // end of the word there.
    nlohmann::json place_range(const std::string& file, int line, int column) const;

    MessageDispatcher& dispatcher_;
    const DocumentStore& documents_;
    const PositionEncoding& encoding_;
    std::set<std::string> published_;  // files last published with diagnostics
};

}  // namespace lsp
