/*
 * Starts the bridge with its three standard streams on pipes, passes lines to it and gathers what
 * it writes. start() spawns the child and hands the parent's ends to a BridgeProcess; read() polls
 * the two output pipes, splits standard output into lines and closes a stream that has ended.
 * end() closes the child's input as the sign to finish, and waits for the child so that it is
 * reaped.
 */
#include "debugger/bridge_process.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace debugger {
namespace {

constexpr std::size_t kReadSize = 65536;
// How long a bridge whose input closed may take to end before it is
// killed: it ends at once unless it is stuck in the program.
constexpr auto kGracePeriod = std::chrono::seconds(2);
constexpr auto kEndCheck = std::chrono::milliseconds(10);

// True once there is nothing left to wait for: the child was reaped, or waitpid() failed, as it
// does for a child that is gone. A result of 0 comes under WNOHANG, for a child still running.
bool reaped(pid_t child, bool wait) {
    int status = 0;
    pid_t result;
    do {
        result = ::waitpid(child, &status, wait ? 0 : WNOHANG);
    } while (result < 0 && errno == EINTR);
    return result != 0;
}

}  // namespace

std::optional<BridgeProcess> BridgeProcess::start(const std::vector<std::string>& argv,
                                                  std::string& failure) {
    std::optional<chain::Pipe> input = chain::make_pipe();
    std::optional<chain::Pipe> output = chain::make_pipe();
    std::optional<chain::Pipe> errors = chain::make_pipe();
    if (!input || !output || !errors) {
        failure = std::strerror(errno);
        return std::nullopt;
    }
    // The child carries these out in the order they are added: its pipe ends go to descriptors 0,
    // 1 and 2, then all from 3 up are closed. If it kept a copy of its input's write end, it would
    // not see its input close, which end() relies on.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, input->read_end.get(), STDIN_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, output->write_end.get(), STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, errors->write_end.get(), STDERR_FILENO);
    ::posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    std::vector<char*> arguments;
    for (const std::string& argument : argv) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    pid_t child = -1;
    const int error =
        ::posix_spawn(&child, argv.front().c_str(), &actions, nullptr, arguments.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        // posix_spawn() returns its error number and need not set errno.
        failure = std::strerror(error);
        return std::nullopt;
    }
    // read_from() reads until nothing is left, and on a blocking pipe that last read would hang.
    chain::make_non_blocking(output->read_end.get());
    chain::make_non_blocking(errors->read_end.get());
    return BridgeProcess(child, std::move(input->write_end), std::move(output->read_end),
                         std::move(errors->read_end));
}

BridgeProcess::BridgeProcess(pid_t child, chain::FileDescriptor input, chain::FileDescriptor output,
                             chain::FileDescriptor errors)
    : child_(child),
      input_(std::move(input)),
      output_(std::move(output)),
      errors_(std::move(errors)) {}

// The child moves with the object: the -1 left in `other` makes its destructor's end() return at
// once instead of ending the bridge.
BridgeProcess::BridgeProcess(BridgeProcess&& other) noexcept
    : child_(std::exchange(other.child_, -1)),
      input_(std::move(other.input_)),
      output_(std::move(other.output_)),
      errors_(std::move(other.errors_)),
      pending_(std::move(other.pending_)) {}

bool BridgeProcess::send(const std::string& line) {
    if (!input_.is_open()) {
        return false;
    }
    return chain::write_all(input_.get(), line + "\n") == 0;
}

void BridgeProcess::read_from(int fd, std::string& into, bool& ended) {
    char buffer[kReadSize];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            into.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got == 0) {
            ended = true;
        } else if (errno == EINTR) {
            continue;
        }
        return;
    }
}

BridgeOutput BridgeProcess::read(int timeout_ms) {
    BridgeOutput got;
    if (!output_.is_open()) {
        got.ended = true;
        return got;
    }
    pollfd watched[2] = {{output_.get(), POLLIN, 0}, {errors_.get(), POLLIN, 0}};
    const nfds_t count = errors_.is_open() ? 2 : 1;
    // A timeout and a failed poll(), say one that a signal interrupted, both give an empty result
    // that does not count as the end.
    if (::poll(watched, count, timeout_ms) <= 0) {
        return got;
    }
    bool errors_ended = false;
    if (count == 2 && watched[1].revents != 0) {
        read_from(errors_.get(), got.errors, errors_ended);
        if (errors_ended) {
            errors_.close();
        }
    }
    if (watched[0].revents != 0) {
        read_from(output_.get(), pending_, got.ended);
    }
    std::size_t start = 0;
    // With "ab\ncd" in pending_, "ab" is handed out and "cd" stays until a later read brings its
    // newline.
    for (std::size_t end; (end = pending_.find('\n', start)) != std::string::npos;
         start = end + 1) {
        got.lines.push_back(pending_.substr(start, end - start));
    }
    pending_.erase(0, start);
    if (got.ended) {
        output_.close();
    }
    return got;
}

void BridgeProcess::end() {
    if (child_ <= 0) {
        return;
    }
    input_.close();
    const auto deadline = std::chrono::steady_clock::now() + kGracePeriod;
    while (!reaped(child_, false)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(child_, SIGKILL);
            reaped(child_, true);
            break;
        }
        std::this_thread::sleep_for(kEndCheck);
    }
    child_ = -1;
    output_.close();
    errors_.close();
}

}  // namespace debugger
