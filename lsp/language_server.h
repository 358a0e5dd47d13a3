#pragma once

#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/dialect.h"
#include "common/stop_request.h"
#include "lsp/diagnostic_publisher.h"
#include "lsp/document_store.h"
#include "lsp/lifecycle.h"
#include "lsp/message_dispatcher.h"
#include "lsp/message_framing.h"
#include "lsp/navigation.h"
#include "lsp/pending_input.h"
#include "lsp/position_encoding.h"
#include "lsp/protocol_positions.h"
#include "lsp/workspace.h"

namespace lsp {

// The language server of mkbas --lsp: messages of the protocol from in,
// replies and notifications to out, until exit or the end of in.
class LanguageServer {
  public:
    // include_folders: where include files and libraries are looked for
    // last, as mkbas's -I gives them; the dialect, what the sources are read
    // as. pending: whether more of in waits to be read; changed documents are
    // analysed once none does.
    LanguageServer(std::istream& in, std::ostream& out,
                   std::vector<std::string> include_folders = {},
                   const common::Dialect& dialect = common::gw_basic(),
                   const PendingInput& pending = kNothingPending);

    // The BASIC lines numbered as mkbas --number numbers them, so that a
    // hover names the numbers of the user's build.
    void number_lines(common::LineNumbers numbers) { workspace_.number_lines(numbers); }

    // The exit status: 0 after shutdown and exit, 1 otherwise.
    int run();

  private:
    static const NoPendingInput kNothingPending;

    void register_handlers();
    // A request answers from the documents as they are now.
    void on_request(const std::string& method,
                    std::function<nlohmann::json(const nlohmann::json&)> handler);
    nlohmann::json initialize(const nlohmann::json& params);
    void did_open(const nlohmann::json& params);
    void did_change(const nlohmann::json& params);
    void did_close(const nlohmann::json& params);
    // Marks a document changed; it is analysed when the input is drained.
    void changed(const std::string& path);
    // Analyses and publishes each changed document, oldest change first,
    // until the stop ends an analysis that newer input makes stale.
    void analyse_changed(common::StopRequest& stop);

    MessageReader reader_;
    MessageWriter writer_;
    Lifecycle lifecycle_;
    MessageDispatcher dispatcher_;
    PositionEncoding encoding_ = PositionEncoding::kUtf16;
    DocumentStore documents_;
    ProtocolPositions positions_{documents_, encoding_};
    Workspace workspace_;
    DiagnosticPublisher publisher_;
    Navigation navigation_;
    const PendingInput& pending_;
    std::vector<std::string> changed_;  // in the order of their first change
};

}  // namespace lsp
