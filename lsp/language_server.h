#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/dialect.h"
#include "lsp/diagnostic_publisher.h"
#include "lsp/document_store.h"
#include "lsp/lifecycle.h"
#include "lsp/message_dispatcher.h"
#include "lsp/message_framing.h"
#include "lsp/navigation.h"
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
    // as.
    LanguageServer(std::istream& in, std::ostream& out,
                   std::vector<std::string> include_folders = {},
                   const common::Dialect& dialect = common::gw_basic());

    // The exit status: 0 after shutdown and exit, 1 otherwise.
    int run();

  private:
    void register_handlers();
    nlohmann::json initialize(const nlohmann::json& params);
    void did_open(const nlohmann::json& params);
    void did_change(const nlohmann::json& params);
    void did_close(const nlohmann::json& params);
    void refresh(const std::string& path);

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
};

}  // namespace lsp
