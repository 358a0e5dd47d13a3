/*
 * Exchanges JSON messages with the bridge, one to a line. call() sends a request and reads until
 * the response with its id has come, while events and error text met on the way go to their
 * handlers, which therefore run inside call(), pump() and greeting(). Once ended_ is set, call()
 * throws and pump() does nothing.
 */
#include "debugger/bridge_client.h"

#include <chrono>

namespace debugger {
namespace {

using nlohmann::json;

// A bridge that answers no request in this long is taken for stuck.
constexpr auto kLongestAnswer = std::chrono::seconds(30);
constexpr int kReadWaitMilliseconds = 50;

}  // namespace

void BridgeClient::read_once(int timeout_ms, long long id, json* response) {
    BridgeOutput got = process_.read(timeout_ms);
    if (!got.errors.empty()) {
        on_errors_(got.errors);
    }
    for (const std::string& line : got.lines) {
        // With false for exceptions, text that does not parse gives a discarded value, which is no
        // object: one bad line is reported and the lines after it are still handled.
        json message = json::parse(line, nullptr, false);
        if (!message.is_object()) {
            on_errors_("the bridge wrote what is no message: " + line + "\n");
            continue;
        }
        if (message.contains("event")) {
            on_event_(message);
        } else if (response != nullptr && message.value("id", -1LL) == id) {
            *response = std::move(message);
        }
    }
    if (got.ended) {
        ended_ = true;
    }
}

json BridgeClient::call(const std::string& command, json arguments) {
    if (ended_) {
        throw BridgeError("the program has ended");
    }
    const long long id = next_id_++;
    arguments["id"] = id;
    arguments["command"] = command;
    // dump() without an indent escapes the newlines in strings, so that a request stays one line.
    if (!process_.send(arguments.dump())) {
        ended_ = true;
        throw BridgeError("the bridge to the interpreter has ended");
    }
    json response;
    const auto deadline = std::chrono::steady_clock::now() + kLongestAnswer;
    while (response.is_null()) {
        if (ended_) {
            throw BridgeError("the bridge to the interpreter ended without an answer to " +
                              command);
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            throw BridgeError("the bridge to the interpreter did not answer " + command);
        }
        read_once(kReadWaitMilliseconds, id, &response);
    }
    if (!response.value("ok", false)) {
        throw BridgeError(response.value("error", command + " failed"));
    }
    response.erase("id");
    response.erase("ok");
    return response;
}

void BridgeClient::pump(int timeout_ms) {
    if (!ended_) {
        read_once(timeout_ms, 0, nullptr);
    }
}

json BridgeClient::greeting() {
    json first;
    // Until the first event is known a temporary handler is in place. Further events read along
    // with the first wait in early_, and go to the usual handler in their order once it is back.
    const EventHandler later = on_event_;
    on_event_ = [&](const json& event) {
        if (first.is_null()) {
            first = event;
        } else {
            early_.push_back(event);
        }
    };
    const auto deadline = std::chrono::steady_clock::now() + kLongestAnswer;
    while (first.is_null() && !ended_ && std::chrono::steady_clock::now() < deadline) {
        read_once(kReadWaitMilliseconds, 0, nullptr);
    }
    on_event_ = later;
    for (const json& event : early_) {
        on_event_(event);
    }
    early_.clear();
    return first;
}

}  // namespace debugger
