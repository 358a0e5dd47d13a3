#pragma once

#include <stdexcept>
#include <string>

namespace lsp {

// The error codes of JSON-RPC and of the protocol that this server replies with.
enum class ErrorCode : int {
    kParseError = -32700,
    kInvalidRequest = -32600,
    kMethodNotFound = -32601,
    kInvalidParams = -32602,
    kInternalError = -32603,
    kServerNotInitialized = -32002,
    kRequestFailed = -32803,
};

// Thrown by a handler to answer its request with an error instead of a result.
class RpcError : public std::runtime_error {
  public:
    RpcError(ErrorCode code, const std::string& message)
        : std::runtime_error(message), code_(code) {}
    ErrorCode code() const { return code_; }

  private:
    ErrorCode code_;
};

}  // namespace lsp
