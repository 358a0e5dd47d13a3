#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "lsp/lifecycle.h"
#include "lsp/message_framing.h"
#include "lsp/rpc_error.h"

namespace lsp {

// Takes each framed message apart as JSON-RPC 2.0 and hands it to the
// handler of its method: a request gets exactly one reply (its result, or
// an error), a notification none. Every fault of a message is answered
// with the protocol's error and the server carries on.
class MessageDispatcher {
  public:
    using RequestHandler = std::function<nlohmann::json(const nlohmann::json& params)>;
    using NotificationHandler = std::function<void(const nlohmann::json& params)>;

    MessageDispatcher(MessageWriter& writer, Lifecycle& lifecycle)
        : writer_(writer), lifecycle_(lifecycle) {}

    void on_request(const std::string& method, RequestHandler handler) {
        requests_[method] = std::move(handler);
    }
    void on_notification(const std::string& method, NotificationHandler handler) {
        notifications_[method] = std::move(handler);
    }

    void handle(const Frame& frame);

    // A notification of the server's own, such as published diagnostics.
    void notify(const std::string& method, nlohmann::json params);

  private:
    void handle_message(const nlohmann::json& message);
    void handle_request(const nlohmann::json& id, const std::string& method,
                        const nlohmann::json& params);
    void handle_notification(const std::string& method, const nlohmann::json& params);
    void reply_error(const nlohmann::json& id, ErrorCode code, const std::string& message);
    void send(const nlohmann::json& message);

    MessageWriter& writer_;
    Lifecycle& lifecycle_;
    std::map<std::string, RequestHandler> requests_;
    std::map<std::string, NotificationHandler> notifications_;
};

}  // namespace lsp
