#include "lsp/message_dispatcher.h"

namespace lsp {
namespace {

using nlohmann::json;

bool is_valid_id(const json& id) {
    return id.is_string() || id.is_number_integer();
}

}  // namespace

void MessageDispatcher::send(const json& message) {
    // Text from sources is mapped to UTF-8 before it gets here; the
    // replacement only guards the reply against a byte that slipped through.
    writer_.write(message.dump(-1, ' ', false, json::error_handler_t::replace));
}

void MessageDispatcher::notify(const std::string& method, json params) {
    send({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
}

void MessageDispatcher::reply_error(const json& id, ErrorCode code, const std::string& message) {
    send({{"jsonrpc", "2.0"},
          {"id", id},
          {"error", {{"code", static_cast<int>(code)}, {"message", message}}}});
}

void MessageDispatcher::handle(const Frame& frame) {
    if (frame.kind == Frame::Kind::kBadHeader) {
        reply_error(nullptr, ErrorCode::kParseError, "bad message header: " + frame.problem);
        return;
    }
    if (frame.kind != Frame::Kind::kMessage) {
        return;
    }
    const json message = json::parse(frame.body, nullptr, false);
    if (message.is_discarded()) {
        reply_error(nullptr, ErrorCode::kParseError, "the message is not JSON");
        return;
    }
    handle_message(message);
}

void MessageDispatcher::handle_message(const json& message) {
    if (!message.is_object()) {
        reply_error(nullptr, ErrorCode::kInvalidRequest, "a message is a JSON object");
        return;
    }
    const auto id = message.find("id");
    const auto method = message.find("method");
    const bool has_id = id != message.end();
    if (has_id && !is_valid_id(*id)) {
        reply_error(nullptr, ErrorCode::kInvalidRequest, "the id is neither a number nor a string");
        return;
    }
    const json reply_id = has_id ? *id : json(nullptr);
    if (method == message.end()) {
        // A response to a request of ours; the server sends none, so a
        // stray one is let be, as the protocol replies to no response.
        if (has_id && (message.contains("result") || message.contains("error"))) {
            return;
        }
        reply_error(reply_id, ErrorCode::kInvalidRequest, "the message names no method");
        return;
    }
    if (!method->is_string()) {
        reply_error(reply_id, ErrorCode::kInvalidRequest, "the method is not a string");
        return;
    }
    if (message.value("jsonrpc", json()) != "2.0") {
        if (has_id) {
            reply_error(reply_id, ErrorCode::kInvalidRequest, "jsonrpc must be \"2.0\"");
        }
        return;
    }
    // Clients send shutdown and exit with "params": null as often as
    // without params; both mean none.
    json params = message.value("params", json::object());
    if (params.is_null()) {
        params = json::object();
    }
    if (!params.is_object() && !params.is_array()) {
        if (has_id) {
            reply_error(reply_id, ErrorCode::kInvalidRequest, "params must be an object or array");
        }
        return;
    }
    if (has_id) {
        handle_request(reply_id, method->get<std::string>(), params);
    } else {
        handle_notification(method->get<std::string>(), params);
    }
}

void MessageDispatcher::handle_request(const json& id, const std::string& method,
                                       const json& params) {
    switch (lifecycle_.state()) {
        case Lifecycle::State::kUninitialized:
            if (method != "initialize") {
                reply_error(id, ErrorCode::kServerNotInitialized,
                            "the server is not initialized: initialize comes first");
                return;
            }
            break;
        case Lifecycle::State::kRunning:
            if (method == "initialize") {
                reply_error(id, ErrorCode::kInvalidRequest, "the server is initialized already");
                return;
            }
            break;
        case Lifecycle::State::kShutDown:
            reply_error(id, ErrorCode::kInvalidRequest,
                        "the server is shut down: only exit remains");
            return;
    }
    const auto handler = requests_.find(method);
    if (handler == requests_.end()) {
        reply_error(id, ErrorCode::kMethodNotFound, "unknown method '" + method + "'");
        return;
    }
    try {
        json result = handler->second(params);
        send({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
    } catch (const RpcError& error) {
        reply_error(id, error.code(), error.what());
    } catch (const json::exception& error) {
        // A parameter of the wrong type, met while the handler read it.
        reply_error(id, ErrorCode::kInvalidParams, error.what());
    } catch (const std::exception& error) {
        reply_error(id, ErrorCode::kInternalError, error.what());
    }
}

void MessageDispatcher::handle_notification(const std::string& method, const json& params) {
    if (method == "exit") {
        lifecycle_.exit();
        return;
    }
    // Before initialize and after shutdown, notifications are dropped.
    if (lifecycle_.state() != Lifecycle::State::kRunning) {
        return;
    }
    const auto handler = notifications_.find(method);
    if (handler == notifications_.end()) {
        return;
    }
    try {
        handler->second(params);
    } catch (const std::exception&) {
        // A notification has no reply to carry the fault; the next message
        // is served as usual.
    }
}

}  // namespace lsp
