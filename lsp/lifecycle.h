#pragma once

namespace lsp {

// Where the server stands between initialize and exit. The protocol
// answers requests before initialize with ServerNotInitialized and after
// shutdown with InvalidRequest; exit ends the server, with status 0 only
// when shutdown came first.
class Lifecycle {
  public:
    enum class State { kUninitialized, kRunning, kShutDown };

    State state() const { return state_; }
    void initialized() { state_ = State::kRunning; }
    void shut_down() { state_ = State::kShutDown; }

    void exit() {
        exit_status_ = state_ == State::kShutDown ? 0 : 1;
        exited_ = true;
    }
    bool exited() const { return exited_; }
    int exit_status() const { return exit_status_; }

  private:
    State state_ = State::kUninitialized;
    bool exited_ = false;
    int exit_status_ = 1;
};

}  // namespace lsp
