#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "lsp/file_uri.h"
#include "lsp/language_server.h"
#include "lsp/pending_input.h"

namespace lsp {

// A client that writes its whole side of a conversation first, runs the
// server over string streams, and reads every message it sent back.
class ScriptedClient {
  public:
    // Raw bytes, for messages framed wrongly on purpose.
    void raw(const std::string& bytes) { script_ += bytes; }
    void send(const nlohmann::json& message) {
        // dump() throws on text that is not valid UTF-8, so other bytes have to go through raw().
        const std::string body = message.dump();
        script_ += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    }
    void request(int id, const std::string& method,
                 nlohmann::json params = nlohmann::json::object()) {
        send({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}});
    }
    void notify(const std::string& method, nlohmann::json params = nlohmann::json::object()) {
        // Leaving out the id is what makes this a notification, so there is no reply to look for.
        send({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
    }
    void initialize(nlohmann::json capabilities = nlohmann::json::object()) {
        request(1, "initialize",
                {{"processId", nullptr}, {"capabilities", std::move(capabilities)}});
        notify("initialized");
    }
    void open(const std::string& path, const std::string& utf8_text, int version = 1) {
        notify("textDocument/didOpen", {{"textDocument",
                                         {{"uri", uri_of_path(path)},
                                          {"languageId", "plaintext"},
                                          {"version", version},
                                          {"text", utf8_text}}}});
    }
    void change(const std::string& path, const std::string& utf8_text, int version) {
        // A change without a range replaces the whole text. The third pair of braces makes
        // contentChanges an array of one object instead of an object.
        notify("textDocument/didChange",
               {{"textDocument", {{"uri", uri_of_path(path)}, {"version", version}}},
                {"contentChanges", {{{"text", utf8_text}}}}});
    }
    // Line and character count from 0, the character in the units agreed at initialize. Keys
    // textDocument and position in extra are overwritten.
    void at(int id, const std::string& method, const std::string& path, int line, int character,
            nlohmann::json extra = nlohmann::json::object()) {
        extra["textDocument"] = {{"uri", uri_of_path(path)}};
        extra["position"] = {{"line", line}, {"character", character}};
        request(id, method, std::move(extra));
    }
    void finish() {
        // Shutdown has to come before exit for the server to end with status 0.
        request(900, "shutdown");
        notify("exit");
    }

    // Runs the server over the script, with the -I folders given; every
    // message it wrote, in order. Each message is handled as if it came
    // after the server had answered the one before.
    std::vector<nlohmann::json> run(std::vector<std::string> include_folders = {}) {
        std::istringstream in(script_);
        std::ostringstream out;
        exit_status_ = LanguageServer(in, out, std::move(include_folders)).run();
        return read_messages(out.str());
    }
    // As run, but the server sees the whole script waiting at once, as
    // from a client that sends faster than the server analyses.
    std::vector<nlohmann::json> run_as_one_burst() {
        std::istringstream in(script_);
        return run_with_pending(in, StreamPendingInput(in));
    }
    // As run, with the server told by pending whether input waits.
    std::vector<nlohmann::json> run_with_pending(const PendingInput& pending) {
        std::istringstream in(script_);
        return run_with_pending(in, pending);
    }

  private:
    std::vector<nlohmann::json> run_with_pending(std::istream& in, const PendingInput& pending) {
        std::ostringstream out;
        exit_status_ = LanguageServer(in, out, {}, common::gw_basic(), pending).run();
        return read_messages(out.str());
    }

  public:
    int exit_status() const { return exit_status_; }

    static std::vector<nlohmann::json> read_messages(const std::string& stream) {
        std::vector<nlohmann::json> messages;
        std::size_t at = 0;
        while (at < stream.size()) {
            const std::size_t header_end = stream.find("\r\n\r\n", at);
            // On bad framing the test fails, but the messages read so far are still returned.
            if (header_end == std::string::npos ||
                stream.compare(at, 16, "Content-Length: ") != 0) {
                ADD_FAILURE() << "badly framed output at " << at << ": " << stream.substr(at);
                break;
            }
            // 16 is the length of "Content-Length: ". For a header with length 2 and the body {},
            // header_end is 17, the body starts at 21 and the next message at 23.
            const std::size_t length = std::stoul(stream.substr(at + 16, header_end - at - 16));
            messages.push_back(nlohmann::json::parse(stream.substr(header_end + 4, length)));
            at = header_end + 4 + length;
        }
        return messages;
    }

  private:
    std::string script_;
    // Stays -1 until run(), so a status read too early passes for neither 0 nor 1.
    int exit_status_ = -1;
};

// The reply to a request, or null when there is none (a failure is added).
inline nlohmann::json reply_to(const std::vector<nlohmann::json>& messages, int id) {
    for (const nlohmann::json& message : messages) {
        // A message with both id and method is a request from the server, whose id may equal one
        // of the test's.
        if (message.contains("id") && message["id"] == id && !message.contains("method")) {
            return message;
        }
    }
    ADD_FAILURE() << "no reply to request " << id;
    return nullptr;
}

// The diagnostics published for a file, each publication in order.
inline std::vector<nlohmann::json> published_for(const std::vector<nlohmann::json>& messages,
                                                 const std::string& path) {
    // An empty array in the list is a publication that clears the file's diagnostics; an empty
    // list means nothing was published for it.
    std::vector<nlohmann::json> lists;
    for (const nlohmann::json& message : messages) {
        if (message.value("method", "") == "textDocument/publishDiagnostics" &&
            message["params"]["uri"] == uri_of_path(path)) {
            lists.push_back(message["params"]["diagnostics"]);
        }
    }
    return lists;
}

}  // namespace lsp
