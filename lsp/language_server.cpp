/*
 * Runs the language server's loop: reads a message, lets the dispatcher call its handler, and
 * analyses changed documents when no more input waits. Notifications about documents only update
 * the store and queue the path, which keeps them quick. The analysis takes paths from that queue,
 * refreshes the workspace and publishes the diagnostics. Requests first work off the queue
 * themselves, so that navigation answers match the latest text.
 */
#include "lsp/language_server.h"

#include <algorithm>

#include "lsp/protocol_positions.h"
#include "lsp/rpc_error.h"
#include "lsp/stale_analysis_stop.h"

namespace lsp {
namespace {

using nlohmann::json;

// The protocol's TextDocumentSyncKind.Full.
constexpr int kFullSync = 1;

// The result refers into params and must not outlive it. The checks come first because operator[]
// on a constant object needs the key to exist.
const json& text_document_of(const json& params) {
    if (!params.is_object() || !params.contains("textDocument") ||
        !params["textDocument"].is_object()) {
        throw RpcError(ErrorCode::kInvalidParams, "textDocument is needed");
    }
    return params["textDocument"];
}

}  // namespace

const NoPendingInput LanguageServer::kNothingPending;

// Members are built in the order the class declares them, not in the order of this list; the
// dispatcher, documents and positions must stay declared ahead of the publisher and navigation
// that receive them. The handlers capture this, so the server has to stay where it was built.
// pending is held by reference and must outlive the server.
LanguageServer::LanguageServer(std::istream& in, std::ostream& out,
                               std::vector<std::string> include_folders,
                               const common::Dialect& dialect, const PendingInput& pending)
    : reader_(in),
      writer_(out),
      dispatcher_(writer_, lifecycle_),
      workspace_(dialect, std::move(include_folders)),
      publisher_(dispatcher_, documents_, positions_),
      navigation_(documents_, workspace_, positions_),
      pending_(pending) {
    register_handlers();
}

void LanguageServer::register_handlers() {
    on_request("initialize", [this](const json& params) { return initialize(params); });
    on_request("shutdown", [this](const json&) {
        lifecycle_.shut_down();
        return json(nullptr);
    });
    dispatcher_.on_notification("initialized", [](const json&) {});
    dispatcher_.on_notification("textDocument/didOpen",
                                [this](const json& params) { did_open(params); });
    dispatcher_.on_notification("textDocument/didChange",
                                [this](const json& params) { did_change(params); });
    dispatcher_.on_notification("textDocument/didClose",
                                [this](const json& params) { did_close(params); });
    // The text of an open document is the editor's already; saving changes
    // nothing the server knows.
    dispatcher_.on_notification("textDocument/didSave", [](const json&) {});
    on_request("textDocument/definition",
               [this](const json& params) { return navigation_.definition(params); });
    on_request("textDocument/references",
               [this](const json& params) { return navigation_.references(params); });
    on_request("textDocument/documentSymbol",
               [this](const json& params) { return navigation_.document_symbols(params); });
    on_request("textDocument/rename",
               [this](const json& params) { return navigation_.rename(params); });
    on_request("textDocument/hover",
               [this](const json& params) { return navigation_.hover(params); });
}

// Wraps the handler so that the queue is worked off before it runs. It passes a plain StopRequest,
// not the StaleAnalysisStop of run(), as the answer needs the analysis finished even if more input
// is waiting.
void LanguageServer::on_request(const std::string& method,
                                std::function<json(const json&)> handler) {
    dispatcher_.on_request(method, [this, handler = std::move(handler)](const json& params) {
        common::StopRequest to_the_end;
        analyse_changed(to_the_end);
        return handler(params);
    });
}

json LanguageServer::initialize(const json& params) {
    if (!params.is_object()) {
        throw RpcError(ErrorCode::kInvalidParams, "the parameters of initialize are an object");
    }
    encoding_ = choose_position_encoding(params.value("capabilities", json::object()));
    // The state changes only after the parameters have been accepted; an initialize that throws
    // above leaves the server uninitialized.
    lifecycle_.initialized();
    return {{"capabilities",
             {{"positionEncoding", encoding_name(encoding_)},
              {"textDocumentSync",
               {{"openClose", true}, {"change", kFullSync}, {"save", {{"includeText", false}}}}},
              {"definitionProvider", true},
              {"referencesProvider", true},
              {"documentSymbolProvider", true},
              {"renameProvider", true},
              {"hoverProvider", true}}},
            {"serverInfo", {{"name", "mkbas"}, {"version", "2.0"}}}};
}

// The fields are read before anything is stored: at() throws when uri or text is missing, and then
// neither the store nor the queue has changed. A missing version counts as 0.
void LanguageServer::did_open(const json& params) {
    const json& document = text_document_of(params);
    const std::string path = read_document_path(params);
    Document opened;
    opened.uri = document.at("uri").get<std::string>();
    opened.path = path;
    opened.text = EditorText(document.at("text").get<std::string>());
    opened.version = document.value("version", 0);
    documents_.open(std::move(opened));
    changed(path);
}

void LanguageServer::did_change(const json& params) {
    const json& document = text_document_of(params);
    const std::string path = read_document_path(params);
    const json& changes = params.at("contentChanges");
    if (!changes.is_array() || changes.empty()) {
        return;
    }
    // Full synchronisation: the last change holds the whole text.
    const std::string text = changes.back().at("text").get<std::string>();
    // A change to a document that isn't open is dropped and queues no analysis.
    if (documents_.change(path, EditorText(text), document.value("version", 0))) {
        changed(path);
    }
}

void LanguageServer::did_close(const json& params) {
    const std::string path = read_document_path(params);
    documents_.close(path);
    // A closed document is analysed once more, now without the editor's text.
    changed(path);
}

// A path is queued once and keeps its first place: changes to A, B and A again leave A, B. One
// analysis then covers both changes of A.
void LanguageServer::changed(const std::string& path) {
    if (std::find(changed_.begin(), changed_.end(), path) == changed_.end()) {
        changed_.push_back(path);
    }
}

void LanguageServer::analyse_changed(common::StopRequest& stop) {
    while (!changed_.empty()) {
        try {
            workspace_.refresh(documents_, changed_.front(), stop);
        } catch (const common::Stopped&) {
            return;  // read what came first; the document stays changed
        }
        publisher_.publish(workspace_, changed_.front());
        // The path leaves the queue only after its results are published, so a stopped analysis
        // finds it in front again next time.
        changed_.erase(changed_.begin());
    }
}

int LanguageServer::run() {
    while (!lifecycle_.exited()) {
        // With three changes waiting, all three are handled before one analysis starts. Input that
        // arrives during the analysis can stop it through stale; the loop then reads on and comes
        // back to the queue later.
        if (!changed_.empty() && !pending_.waiting()) {
            StaleAnalysisStop stale(pending_);
            analyse_changed(stale);
        }
        const Frame frame = reader_.next();
        if (frame.kind == Frame::Kind::kEnd) {
            break;
        }
        dispatcher_.handle(frame);
    }
    // When the input ends without an exit message the status is 1, even if shutdown was received.
    return lifecycle_.exited() ? lifecycle_.exit_status() : 1;
}

}  // namespace lsp
