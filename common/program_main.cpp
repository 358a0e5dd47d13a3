/*
 * Runs a program's body against the process's own streams, disk and signals and turns its result
 * into an exit code. run_program chooses by argument count: with none, the dialogue gets a console
 * on standard input and output; otherwise the parsed options go through run_tool, which either
 * answers at once or hands the body to run_silently. On both paths a Stopped exception is caught
 * at the outer end, pending output is flushed, and only then is the process ended with the
 * signal's number.
 */
#include "common/program_main.h"

#include <unistd.h>

#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/buffered_error_stream.h"
#include "common/console.h"
#include "common/disk_file_system.h"
#include "common/signal_stop.h"
#include "common/standard_streams.h"

namespace common {
namespace {

// An ostream that drops everything: the console of a command-line run.
class NullBuffer : public std::streambuf {
  protected:
    // Returning eof would count as a failed write and set the stream's bad bit; not_eof reports
    // success for whatever character comes.
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

// Where a run's diagnostics go: to a terminal as they come, elsewhere in
// blocks, which keep their order with standard output (see
// BufferedErrorStream).
class RunErrors {
  public:
    RunErrors() {
        if (::isatty(STDERR_FILENO) == 0) {
            buffered_.emplace(std::cout);
            // A tied stream is flushed before std::cout writes, so diagnostics issued earlier come
            // out ahead of later output.
            std::cout.tie(&buffered_->stream());
        }
    }
    ~RunErrors() {
        if (buffered_) {
            buffered_->flush();
            // std::cout outlives this object and would otherwise keep a pointer to a destroyed
            // stream.
            std::cout.tie(nullptr);
        }
    }
    RunErrors(const RunErrors&) = delete;
    RunErrors& operator=(const RunErrors&) = delete;

    std::ostream& stream() { return buffered_ ? buffered_->stream() : std::cerr; }

  private:
    std::optional<BufferedErrorStream> buffered_;
};

int run_silently(const std::function<ExitStatus(const RunEnvironment&)>& body, StopRequest& stop,
                 std::ostream& errors) {
    NullBuffer nothing;
    std::ostream silent(&nothing);
    // Holds no text, so a body that asks for an answer meets the end of input at once instead of
    // waiting.
    std::istringstream no_answers;
    Console console(no_answers, silent, LineEndEcho::kByTerminal);
    DiskFileSystem disk;
    StandardStreams files(disk);
    try {
        return exit_code(body(RunEnvironment{console, errors, files, stop, nullptr, gw_basic()}));
    } catch (const Stopped& stopped) {
        // Flushed here because the process ends in the next step, before the RunErrors destructor
        // in run_program could do it.
        errors.flush();
        SignalStop::end_process(stopped.signal_number);
    }
}

// Help, version and a wrong command line are answered here; a run goes
// on with its diagnostics on errors.
int run_tool(const CommandLineAction& action, const CommandLineSyntax& syntax,
             const std::function<ExitStatus(const RunEnvironment&)>& body, StopRequest& stop,
             std::ostream& errors) {
    // The answer is written to std::cerr itself, not to errors, and the body is then not called.
    if (const std::optional<ExitStatus> answered =
            answer_without_run(action, syntax, std::cout, std::cerr)) {
        return exit_code(*answered);
    }
    return run_silently(body, stop, errors);
}

}  // namespace

int run_command_line_tool(const CommandLineAction& action, const CommandLineSyntax& syntax,
                          const std::function<ExitStatus(const RunEnvironment&)>& body) {
    std::ios::sync_with_stdio(false);
    SignalStop stop;
    return run_tool(action, syntax, body, stop, std::cerr);
}

int run_program(int argc, char** argv, const ProgramEntry& entry) {
    // Has to come before the first input or output on the standard streams, as a later call has no
    // dependable effect.
    std::ios::sync_with_stdio(false);
    SignalStop stop;
    RunErrors errors;
    if (argc > 1) {
        const CommandLineOptions options =
            entry.parse(std::vector<std::string>(argv + 1, argv + argc));
        // The lambda refers to options, which stays alive because run_tool calls it, if at all,
        // before returning.
        return run_tool(
            options.action, entry.syntax,
            [&](const RunEnvironment& environment) {
                return entry.command_line(environment, options);
            },
            stop, errors.stream());
    }
    Console console(std::cin, std::cout,
                    ::isatty(STDIN_FILENO) ? LineEndEcho::kByTerminal : LineEndEcho::kByConsole);
    DiskFileSystem files;
    try {
        return exit_code(entry.dialogue(
            RunEnvironment{console, errors.stream(), files, stop, nullptr, gw_basic()}));
    } catch (const Stopped& stopped) {
        console.flush();
        errors.stream().flush();
        SignalStop::end_process(stopped.signal_number);
    }
}

}  // namespace common
