#pragma once

#include <deque>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "chain/file_descriptor.h"
#include "lsp/message_framing.h"

namespace debugger {

// The client's messages, read on a thread of their own so that the
// adapter can wait on the client and the bridge at once: each frame is
// queued, and a byte on a pipe wakes whoever polls wake_fd().
class ClientInput {
  public:
    explicit ClientInput(std::istream& in);
    ~ClientInput();
    ClientInput(const ClientInput&) = delete;
    ClientInput& operator=(const ClientInput&) = delete;

    int wake_fd() const { return shared_->wake.read_end.get(); }
    // The next frame read, or none yet.
    std::optional<lsp::Frame> take();

  private:
    // Held by the thread too, which may outlive its owner.
    struct Shared {
        explicit Shared(chain::Pipe pipe) : wake(std::move(pipe)) {}
        chain::Pipe wake;
        std::mutex mutex;
        std::deque<lsp::Frame> frames;
    };
    static void read_all(lsp::MessageReader reader, std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> shared_;
};

}  // namespace debugger
