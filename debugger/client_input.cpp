/*
 * Moves a client's messages from a stream that blocks to a queue whose filling can be polled for.
 * The reading thread and the ClientInput share one Shared, so the thread can go on after the
 * ClientInput is destroyed.
 */
#include "debugger/client_input.h"

#include <unistd.h>

#include <stdexcept>

namespace debugger {
namespace {

chain::Pipe wake_pipe() {
    std::optional<chain::Pipe> pipe = chain::make_pipe();
    if (!pipe) {
        throw std::runtime_error("no pipe for the debug adapter");
    }
    chain::make_non_blocking(pipe->read_end.get());
    return std::move(*pipe);
}

}  // namespace

ClientInput::ClientInput(std::istream& in) : shared_(std::make_shared<Shared>(wake_pipe())) {
    // The reader may wait on a client that never closes its end: the
    // process ends with it.
    std::thread(read_all, lsp::MessageReader(in), shared_).detach();
}

ClientInput::~ClientInput() = default;

void ClientInput::read_all(lsp::MessageReader reader, std::shared_ptr<Shared> shared) {
    for (;;) {
        lsp::Frame frame = reader.next();
        const bool end = frame.kind == lsp::Frame::Kind::kEnd;
        {
            const std::lock_guard<std::mutex> lock(shared->mutex);
            shared->frames.push_back(std::move(frame));
        }
        // Written after the frame is queued, so that whoever the byte wakes finds the frame.
        chain::write_all(shared->wake.write_end.get(), "x");
        if (end) {
            return;
        }
    }
}

std::optional<lsp::Frame> ClientInput::take() {
    char drained[64];
    // One call may drain the bytes of several frames, so a caller takes frames until nullopt
    // before it polls again. Draining comes before the look at the queue: a frame queued later
    // keeps its byte.
    while (::read(wake_fd(), drained, sizeof drained) > 0) {
    }
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    if (shared_->frames.empty()) {
        return std::nullopt;
    }
    lsp::Frame frame = std::move(shared_->frames.front());
    shared_->frames.pop_front();
    return frame;
}

}  // namespace debugger
