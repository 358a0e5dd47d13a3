#include "chain/interpreter_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

#include "chain/file_descriptor.h"

namespace chain {
namespace {

// A stop signal that comes just before the loop waits does not wake it, so
// the loop looks at the stop request at least this often.
constexpr int kStopCheckMilliseconds = 100;
constexpr std::size_t kReadSize = 65536;
// 1 MiB, the most a pipe holds unless the system was told otherwise: all an
// ended child can have left in it.
constexpr int kReadsAfterTheEnd = 16;
// How long a program asked to end may take before it is killed: a program
// that ignores SIGINT and SIGTERM must not keep the run from ending.
constexpr auto kGracePeriod = std::chrono::seconds(5);
// Typed after the last of the input: at INPUT or LINE INPUT pcbasic takes it
// for Ctrl-C and stops the program with "Break in N", where at the end of
// its input it would end quietly, as if the program had run to its end.
constexpr char kEndOfInputKey = '\x03';

std::string system_reason(int error) {
    return std::strerror(error);
}

ProcessRun not_started(ProcessEnd::Unusable unusable, int error) {
    ProcessRun run;
    run.end = ProcessEnd::not_started(unusable, system_reason(error));
    return run;
}

// glibc's own wrapper lacks C linkage in C++ here.
int open_process_descriptor(pid_t child) {
    return static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
}

// A write to a reader that went away must fail with EPIPE, not end us: the
// child is still to be waited for. The child gets the disposition we had.
class BrokenPipeIgnored {
  public:
    BrokenPipeIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGPIPE, &ignore, &saved_);
    }
    ~BrokenPipeIgnored() { ::sigaction(SIGPIPE, &saved_, nullptr); }
    BrokenPipeIgnored(const BrokenPipeIgnored&) = delete;
    BrokenPipeIgnored& operator=(const BrokenPipeIgnored&) = delete;

    bool was_ignored() const { return saved_.sa_handler == SIG_IGN; }

  private:
    struct sigaction saved_ {};
};

// Hands the input over to pcbasic with each lone LF turned into CR, and,
// when asked, the end-of-input key after the last byte.
class InputRelay {
  public:
    InputRelay(int source, FileDescriptor sink, bool mark_end)
        : source_(source), sink_(std::move(sink)), mark_end_(mark_end) {
        make_non_blocking(sink_.get());
    }

    bool is_active() const { return sink_.is_open(); }
    bool wants_input() const { return is_active() && !source_done_ && pending_.empty(); }
    bool has_pending() const { return is_active() && !pending_.empty(); }
    int source() const { return source_; }
    int sink() const { return sink_.get(); }
    bool end_marked() const { return end_marked_; }
    int read_error() const { return read_error_; }

    void read_source() {
        char buffer[4096];
        const ssize_t count = ::read(source_, buffer, sizeof buffer);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
            return;
        }
        if (count < 0) {
            // What is left of the input is lost: the program sees its end.
            read_error_ = errno;
            source_done_ = true;
            pending_.clear();
            sink_.close();
            return;
        }
        if (count == 0) {
            source_done_ = true;
            // Input that holds the key already may Break by itself: such a
            // Break cannot be told from ours, so none is added.
            if (mark_end_ && !held_end_key_) {
                pending_ += kEndOfInputKey;
                end_marked_ = true;
            }
            write_pending();
            return;
        }
        for (ssize_t index = 0; index < count; ++index) {
            const char byte = buffer[index];
            pending_ += byte == '\n' && !after_cr_ ? '\r' : byte;
            after_cr_ = byte == '\r';
            held_end_key_ = held_end_key_ || byte == kEndOfInputKey;
        }
        write_pending();
    }

    void write_pending() {
        while (!pending_.empty()) {
            const ssize_t written = ::write(sink_.get(), pending_.data(), pending_.size());
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                if (errno != EAGAIN && errno != EWOULDBLOCK) {
                    // The program will read no more.
                    pending_.clear();
                    sink_.close();
                }
                return;
            }
            pending_.erase(0, static_cast<std::size_t>(written));
        }
        if (source_done_) {
            sink_.close();
        }
    }

  private:
    int source_;
    FileDescriptor sink_;
    bool mark_end_;
    std::string pending_;
    bool after_cr_ = false;
    bool source_done_ = false;
    bool held_end_key_ = false;
    bool end_marked_ = false;
    int read_error_ = 0;
};

// The files a started child is handed and the parent keeps.
struct ChildFiles {
    FileDescriptor folder;
    FileDescriptor input;             // the -i file, or none
    int input_source = STDIN_FILENO;  // the input file, or ours
    Pipe output;
    std::optional<Pipe> relay;  // the input through us, or none
};

bool is_open_descriptor(int fd) {
    return ::fcntl(fd, F_GETFD) != -1;
}

// Opens what the child is handed; when something of it cannot be used,
// returns the run that was not started.
std::optional<ProcessRun> open_child_files(const InterpreterCommand& command, ChildFiles& files) {
    if (command.executable.empty()) {
        return not_started(ProcessEnd::Unusable::kInterpreter, ENOENT);
    }
    files.folder =
        above_standard(::open(command.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!files.folder.is_open()) {
        return not_started(ProcessEnd::Unusable::kFolder, errno);
    }
    if (command.input_file) {
        files.input = above_standard(::open(command.input_file->c_str(), O_RDONLY | O_CLOEXEC));
        if (!files.input.is_open()) {
            return not_started(ProcessEnd::Unusable::kInput, errno);
        }
        // A folder opens, but every read of it fails.
        struct stat status {};
        if (::fstat(files.input.get(), &status) == 0 && S_ISDIR(status.st_mode)) {
            return not_started(ProcessEnd::Unusable::kInput, EISDIR);
        }
        files.input_source = files.input.get();
    } else if (!is_open_descriptor(STDIN_FILENO)) {
        // Started with standard input closed (<&-): the program reads an
        // empty input, where pcbasic would wait for ever on a closed one.
        files.input = above_standard(::open("/dev/null", O_RDONLY | O_CLOEXEC));
        if (!files.input.is_open()) {
            return not_started(ProcessEnd::Unusable::kInput, errno);
        }
        files.input_source = files.input.get();
    }
    std::optional<Pipe> output = make_pipe();
    if (!output) {
        return not_started(ProcessEnd::Unusable::kInterpreter, errno);
    }
    files.output = std::move(*output);
    // A terminal is the child's own, to read as it likes.
    if (command.input_lines_end_in_cr && ::isatty(files.input_source) == 0) {
        files.relay = make_pipe();
        if (!files.relay) {
            return not_started(ProcessEnd::Unusable::kInterpreter, errno);
        }
    }
    return std::nullopt;
}

class SpawnSetup {
  public:
    SpawnSetup() {
        ::posix_spawn_file_actions_init(&actions_);
        ::posix_spawnattr_init(&attributes_);
    }
    ~SpawnSetup() {
        ::posix_spawn_file_actions_destroy(&actions_);
        ::posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    void hand_over(const ChildFiles& files) {
        ::posix_spawn_file_actions_addfchdir_np(&actions_, files.folder.get());
        if (files.relay) {
            ::posix_spawn_file_actions_adddup2(&actions_, files.relay->read_end.get(),
                                               STDIN_FILENO);
        } else if (files.input.is_open()) {
            ::posix_spawn_file_actions_adddup2(&actions_, files.input.get(), STDIN_FILENO);
        }
        ::posix_spawn_file_actions_adddup2(&actions_, files.output.write_end.get(), STDOUT_FILENO);
        ::posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
    }

    void restore_broken_pipe_default() {
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        ::posix_spawnattr_setsigdefault(&attributes_, &defaults);
        ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF);
    }

    // Returns 0 or the errno of the failure, exec's included.
    int spawn(const InterpreterCommand& command, pid_t& child) {
        std::vector<char*> argv;
        for (const std::string& argument : command.argv) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        return ::posix_spawn(&child, command.executable.c_str(), &actions_, &attributes_,
                             argv.data(), environ);
    }

  private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

// Ends a child that is still running when the run ends by an exception.
class ChildGuard {
  public:
    explicit ChildGuard(pid_t child) : child_(child) {}
    ~ChildGuard() {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            while (::waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
    }
    ChildGuard(const ChildGuard&) = delete;
    ChildGuard& operator=(const ChildGuard&) = delete;

    pid_t pid() const { return child_; }
    bool is_reaped() const { return child_ <= 0; }
    void signal(int signal_number) const {
        if (!is_reaped()) {
            ::kill(child_, signal_number);
        }
    }
    // Returns true once the child has ended, with its end in `end`.
    bool reap_if_ended(ProcessEnd& end) {
        int status = 0;
        pid_t result;
        do {
            result = ::waitpid(child_, &status, WNOHANG);
        } while (result < 0 && errno == EINTR);
        if (result == 0) {
            return false;
        }
        child_ = -1;
        if (result < 0) {  // reaped elsewhere: nothing more to learn
            end = ProcessEnd::exited(0);
        } else if (WIFSIGNALED(status)) {
            end = ProcessEnd::killed(WTERMSIG(status));
        } else {
            end = ProcessEnd::exited(WEXITSTATUS(status));
        }
        return true;
    }

  private:
    pid_t child_;
};

// Watches a started child to its end, passing its output on.
class ChildWatch {
  public:
    ChildWatch(pid_t child, FileDescriptor output, std::optional<InputRelay> relay, int output_fd)
        : child_(child),
          child_ended_(open_process_descriptor(child)),
          output_(std::move(output)),
          relay_(std::move(relay)),
          output_fd_(output_fd) {
        make_non_blocking(output_.get());
    }

    ProcessRun watch(common::StopRequest& stop) {
        ProcessRun run;
        while (!child_.reap_if_ended(run.end)) {
            wait_for_events();
            // One read a turn: a program that writes without pause must not
            // keep the stop check from its turn.
            pass_output_on(1);
            pass_input_on();
            if (!stop_signal_) {
                check_stop(stop);
            }
            kill_if_overdue(stop);
        }
        // The child is gone, but what it wrote is still in the pipe. A child
        // of its own may hold the pipe open and write on: that is not ours.
        pass_output_on(kReadsAfterTheEnd);
        run.first_line = first_line_.line();
        run.last_line = last_line_.line();
        run.output_error = output_error_;
        if (relay_) {
            run.input_end_marked = relay_->end_marked();
            run.input_error = relay_->read_error();
        }
        if (stop_signal_) {
            throw common::Stopped{*stop_signal_};
        }
        return run;
    }

  private:
    void wait_for_events() {
        std::vector<pollfd> watched;
        if (output_.is_open()) {
            watched.push_back({output_.get(), POLLIN, 0});
        }
        if (child_ended_.is_open()) {
            watched.push_back({child_ended_.get(), POLLIN, 0});
        }
        if (relay_ && relay_->wants_input()) {
            watched.push_back({relay_->source(), POLLIN, 0});
        }
        if (relay_ && relay_->has_pending()) {
            watched.push_back({relay_->sink(), POLLOUT, 0});
        }
        // EINTR, a stop signal most likely, leads on to the stop check.
        ::poll(watched.data(), watched.size(), kStopCheckMilliseconds);
        source_ready_ = false;
        sink_ready_ = false;
        for (const pollfd& entry : watched) {
            if (entry.revents == 0) {
                continue;
            }
            if (relay_ && entry.fd == relay_->source() && relay_->wants_input()) {
                source_ready_ = true;
            } else if (relay_ && entry.fd == relay_->sink()) {
                sink_ready_ = true;
            }
        }
    }

    // Passes on what the pipe holds now, so that a prompt shows at once.
    void pass_output_on(int most_reads) {
        char buffer[kReadSize];
        for (int reads = 0; reads < most_reads && output_.is_open(); ++reads) {
            const ssize_t count = ::read(output_.get(), buffer, sizeof buffer);
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return;
            }
            if (count <= 0) {
                output_.close();
                return;
            }
            const std::string_view bytes(buffer, static_cast<std::size_t>(count));
            first_line_.add(bytes);
            last_line_.add(bytes);
            pass_on(bytes);
        }
    }

    void pass_on(std::string_view bytes) {
        if (output_error_ != 0) {
            return;
        }
        output_error_ = write_all(output_fd_, bytes);
        if (output_error_ != 0) {
            ask_to_end(SIGTERM);
        }
    }

    void pass_input_on() {
        if (!relay_) {
            return;
        }
        if (sink_ready_) {
            relay_->write_pending();
        }
        if (source_ready_) {
            relay_->read_source();
        }
    }

    void check_stop(common::StopRequest& stop) {
        try {
            stop.check();
        } catch (const common::Stopped& stopped) {
            stop_signal_ = stopped.signal_number;
            ask_to_end(stopped.signal_number);
        }
    }

    void ask_to_end(int signal_number) {
        child_.signal(signal_number);
        if (!kill_at_) {
            kill_at_ = std::chrono::steady_clock::now() + kGracePeriod;
        }
    }

    // A second stop (Ctrl-C again), or the grace period over, ends the
    // program for good.
    void kill_if_overdue(const common::StopRequest& stop) {
        if (!kill_at_) {
            return;
        }
        if ((stop_signal_ && stop.stops_asked() > 1) ||
            std::chrono::steady_clock::now() >= *kill_at_) {
            child_.signal(SIGKILL);
        }
    }

    ChildGuard child_;
    FileDescriptor child_ended_;  // a pidfd, readable once the child ends; none on old kernels
    FileDescriptor output_;
    std::optional<InputRelay> relay_;
    int output_fd_;
    FirstLine first_line_;
    LastLine last_line_;
    int output_error_ = 0;
    std::optional<int> stop_signal_;
    std::optional<std::chrono::steady_clock::time_point> kill_at_;
    bool source_ready_ = false;
    bool sink_ready_ = false;
};

}  // namespace

void LastLine::add(std::string_view output) {
    for (char byte : output) {
        if (byte == '\n') {
            const std::string finished = line();
            last_finished_ = finished;
            current_.clear();
        } else if (current_.size() < kLongest) {
            current_ += byte;
        }
    }
}

void FirstLine::add(std::string_view output) {
    for (std::size_t i = 0; i < output.size() && !finished_; ++i) {
        if (line_.size() < LastLine::kLongest) {
            line_ += output[i];
        }
        finished_ = output[i] == '\n';
    }
}

std::string LastLine::line() const {
    std::string_view current = current_;
    while (!current.empty() &&
           (current.back() == '\r' || current.back() == ' ' || current.back() == '\t')) {
        current.remove_suffix(1);
    }
    return current.empty() ? last_finished_ : std::string(current);
}

ProcessRun run_interpreter_process(const InterpreterCommand& command, int output_fd,
                                   common::StopRequest& stop) {
    stop.defer_stops();
    ChildFiles files;
    if (std::optional<ProcessRun> unusable = open_child_files(command, files)) {
        return *unusable;
    }
    const BrokenPipeIgnored broken_pipe_ignored;
    SpawnSetup setup;
    setup.hand_over(files);
    if (!broken_pipe_ignored.was_ignored()) {
        setup.restore_broken_pipe_default();
    }
    pid_t child = 0;
    if (const int error = setup.spawn(command, child); error != 0) {
        return not_started(ProcessEnd::Unusable::kInterpreter, error);
    }
    files.output.write_end.close();
    std::optional<InputRelay> relay;
    if (files.relay) {
        files.relay->read_end.close();
        relay.emplace(files.input_source, std::move(files.relay->write_end),
                      command.mark_end_of_input);
    }
    ChildWatch watch(child, std::move(files.output.read_end), std::move(relay), output_fd);
    return watch.watch(stop);
}

InterpreterRun run_program_on_interpreter(const InterpreterCommand& command, int output_fd,
                                          common::StopRequest& stop) {
    InterpreterRun run;
    run.process = run_interpreter_process(command, output_fd, stop);
    if (run.process.end.how == ProcessEnd::How::kExited) {
        run.runtime_error = runtime_error_in(run.process.last_line);
        run.load_failure = load_failure_in(run.process.first_line);
        run.input_ran_out =
            run.process.input_end_marked && run.runtime_error && is_break(*run.runtime_error);
    }
    return run;
}

}  // namespace chain
