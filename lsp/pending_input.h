#pragma once

#include <istream>

namespace lsp {

// Whether the client has sent more than the server has read yet. The
// server analyses the documents changed by a burst of messages once the
// burst is read, and gives up an analysis that newer input makes stale.
class PendingInput {
  public:
    virtual ~PendingInput() = default;
    virtual bool waiting() const = 0;
};

// For a client whose messages are all handled as they come: each change is
// analysed before the next message is read.
class NoPendingInput : public PendingInput {
  public:
    bool waiting() const override { return false; }
};

// The bytes a stream holds or can give without blocking: for standard
// input, once it is no longer synchronised with C's stdio, what its file
// buffer holds and what the pipe holds.
class StreamPendingInput : public PendingInput {
  public:
    explicit StreamPendingInput(std::istream& in) : in_(in) {}
    bool waiting() const override { return in_.rdbuf()->in_avail() > 0; }

  private:
    std::istream& in_;
};

}  // namespace lsp
