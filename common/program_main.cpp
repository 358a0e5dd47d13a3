#include "common/program_main.h"

#include <unistd.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/disk_file_system.h"
#include "common/signal_stop.h"
#include "common/standard_streams.h"

namespace common {
namespace {

// An ostream that drops everything: the console of a command-line run.
class NullBuffer : public std::streambuf {
  protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

int run_silently(const std::function<ExitStatus(const RunEnvironment&)>& body, StopRequest& stop) {
    NullBuffer nothing;
    std::ostream silent(&nothing);
    std::istringstream no_answers;
    Console console(no_answers, silent, LineEndEcho::kByTerminal);
    DiskFileSystem disk;
    StandardStreams files(disk);
    try {
        return exit_code(body(RunEnvironment{console, std::cerr, files, stop}));
    } catch (const Stopped& stopped) {
        SignalStop::end_process(stopped.signal_number);
    }
}

}  // namespace

int run_command_line_tool(const CommandLineAction& action, const CommandLineSyntax& syntax,
                          const std::function<ExitStatus(const RunEnvironment&)>& body) {
    std::ios::sync_with_stdio(false);
    if (const std::optional<ExitStatus> answered =
            answer_without_run(action, syntax, std::cout, std::cerr)) {
        return exit_code(*answered);
    }
    SignalStop stop;
    return run_silently(body, stop);
}

int run_program(int argc, char** argv, const ProgramEntry& entry) {
    if (argc > 1) {
        const CommandLineOptions options =
            entry.parse(std::vector<std::string>(argv + 1, argv + argc));
        return run_command_line_tool(options.action, entry.syntax,
                                     [&](const RunEnvironment& environment) {
                                         return entry.command_line(environment, options);
                                     });
    }
    std::ios::sync_with_stdio(false);
    SignalStop stop;
    Console console(std::cin, std::cout,
                    ::isatty(STDIN_FILENO) ? LineEndEcho::kByTerminal : LineEndEcho::kByConsole);
    DiskFileSystem files;
    try {
        return exit_code(entry.dialogue(RunEnvironment{console, std::cerr, files, stop}));
    } catch (const Stopped& stopped) {
        console.flush();
        SignalStop::end_process(stopped.signal_number);
    }
}

}  // namespace common
