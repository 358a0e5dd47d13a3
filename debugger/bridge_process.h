#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "chain/file_descriptor.h"

namespace debugger {

// What one read of the bridge's output streams brought.
struct BridgeOutput {
    std::vector<std::string> lines;  // whole lines of its standard output
    std::string errors;              // what it wrote on its standard error
    bool ended = false;              // its standard output closed
};

// The bridge's process, started without a shell: requests go to its
// standard input, one line each; its standard output is read as lines,
// its standard error as text for the console. Ending it (or its owner
// going) closes its input and waits for it, killing it when it lingers.
class BridgeProcess {
  public:
    // argv[0] is the program to execute, an absolute path. On failure,
    // nullopt and the system's reason in `failure`.
    static std::optional<BridgeProcess> start(const std::vector<std::string>& argv,
                                              std::string& failure);

    BridgeProcess(BridgeProcess&& other) noexcept;
    BridgeProcess& operator=(BridgeProcess&&) = delete;
    ~BridgeProcess() { end(); }

    // False when the bridge no longer reads.
    bool send(const std::string& line);
    // Waits up to timeout_ms (-1: without end) for output, and reads what
    // there is.
    BridgeOutput read(int timeout_ms);
    // The descriptors an event loop waits on.
    int output_fd() const { return output_.get(); }
    int errors_fd() const { return errors_.get(); }

    // Closes its input and waits for it to end.
    void end();

  private:
    BridgeProcess(pid_t child, chain::FileDescriptor input, chain::FileDescriptor output,
                  chain::FileDescriptor errors);
    void read_from(int fd, std::string& into, bool& ended);

    pid_t child_ = -1;
    chain::FileDescriptor input_;
    chain::FileDescriptor output_;
    chain::FileDescriptor errors_;
    std::string pending_;  // an unfinished line of its output
};

}  // namespace debugger
