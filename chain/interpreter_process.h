#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "chain/interpreter_command.h"
#include "chain/runtime_error.h"
#include "common/stop_request.h"

namespace chain {

// How the interpreter's process ended.
struct ProcessEnd {
    enum class How { kExited, kKilled, kNotStarted };
    // What could not be used when the process was not started.
    enum class Unusable { kInterpreter, kFolder, kInput };

    How how = How::kNotStarted;
    int status = 0;                              // kExited: the exit status
    int signal_number = 0;                       // kKilled: the signal that ended it
    Unusable unusable = Unusable::kInterpreter;  // kNotStarted
    std::string reason;  // kNotStarted: the system's, "No such file or directory"

    static ProcessEnd exited(int status) {
        return {How::kExited, status, 0, Unusable::kInterpreter, {}};
    }
    static ProcessEnd killed(int signal_number) {
        return {How::kKilled, 0, signal_number, Unusable::kInterpreter, {}};
    }
    static ProcessEnd not_started(Unusable unusable, std::string reason) {
        return {How::kNotStarted, 0, 0, unusable, std::move(reason)};
    }

    friend bool operator==(const ProcessEnd&, const ProcessEnd&) = default;
};

// The last line a program printed, for an error report to be read from:
// the last line that is not empty once trailing CR and blanks are gone,
// the unfinished one included. Only its first kLongest bytes are kept,
// which no error report comes near.
class LastLine {
  public:
    static constexpr std::size_t kLongest = 256;

    void add(std::string_view output);
    std::string line() const;

  private:
    std::string current_;
    std::string last_finished_;
};

// The first line a program printed, its line end included, where pcbasic
// reports a program it did not load. Only its first LastLine::kLongest
// bytes are kept.
class FirstLine {
  public:
    void add(std::string_view output);
    const std::string& line() const { return line_; }

  private:
    std::string line_;
    bool finished_ = false;
};

struct ProcessRun {
    ProcessEnd end;
    std::string first_line;
    std::string last_line;
    // The errno of a write to the output that failed: EPIPE when the reader
    // went away (mkbas --run X | head -1). The program's output then has
    // nowhere to go, so it was ended by SIGTERM and the rest of it dropped.
    int output_error = 0;
    // The input relayed to pcbasic ended with the key that stops a program
    // waiting at INPUT for more: a "Break" report then means the input ran
    // out.
    bool input_end_marked = false;
    // The errno of a read of the input that failed; the program saw the end
    // of its input there.
    int input_error = 0;
};

// Runs the command and waits for it to end. Its standard output goes on to
// output_fd as the bytes arrive, a prompt without a line end included; its
// standard error is ours; it gets no other file of ours. Flush whatever
// the caller buffered for output_fd before.
//
// Stops are deferred for the run. A stop asked for while the program runs
// is passed on to it as the same signal (at a terminal, Ctrl-C has reached
// it already), the program is waited for, its output passed on to its end,
// and then common::Stopped is thrown. A program that has not ended a few
// seconds after it was asked to, or at a second stop, is killed.
ProcessRun run_interpreter_process(const InterpreterCommand& command, int output_fd,
                                   common::StopRequest& stop);

// What the driver learns from a run of the program.
struct InterpreterRun {
    ProcessRun process;
    // The error the interpreter reported in the program's last line, when
    // the program's process exited (pcbasic exits with status 0 after one).
    std::optional<RuntimeError> runtime_error;
    // The interpreter's report in the first line that it did not load or
    // run the program, when its process exited.
    std::optional<std::string> load_failure;
    // The program stopped at INPUT or LINE INPUT for more than its input
    // held; runtime_error is then that line's "Break".
    bool input_ran_out = false;
};

// run_interpreter_process, and the first and last lines read as reports.
InterpreterRun run_program_on_interpreter(const InterpreterCommand& command, int output_fd,
                                          common::StopRequest& stop);

}  // namespace chain
