#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "debugger/bridge_process.h"

namespace debugger {

// A request the bridge refused, or a bridge that went away: the text is
// for the user.
class BridgeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The bridge's protocol over its process: requests with their ids,
// responses matched to them, events and standard error handed on as they
// come, also while a request waits.
class BridgeClient {
  public:
    using EventHandler = std::function<void(const nlohmann::json& event)>;
    using ErrorsHandler = std::function<void(const std::string& text)>;

    BridgeClient(BridgeProcess process, EventHandler on_event, ErrorsHandler on_errors)
        : process_(std::move(process)),
          on_event_(std::move(on_event)),
          on_errors_(std::move(on_errors)) {}

    // The response's results. Throws BridgeError with the bridge's text
    // when it refuses, or when it ends or says nothing for too long.
    nlohmann::json call(const std::string& command,
                        nlohmann::json arguments = nlohmann::json::object());
    // Handles what the bridge wrote, waiting up to timeout_ms for it.
    void pump(int timeout_ms);
    // The first event, which says whether the bridge can run the program;
    // waits for it.
    nlohmann::json greeting();

    bool ended() const { return ended_; }
    int output_fd() const { return process_.output_fd(); }
    int errors_fd() const { return process_.errors_fd(); }
    void end() { process_.end(); }

  private:
    // Reads once; a response is kept in `response` when its id is `id`.
    void read_once(int timeout_ms, long long id, nlohmann::json* response);

    BridgeProcess process_;
    EventHandler on_event_;
    ErrorsHandler on_errors_;
    long long next_id_ = 1;
    bool ended_ = false;
    std::vector<nlohmann::json> early_;  // events read before greeting() asked
};

}  // namespace debugger
