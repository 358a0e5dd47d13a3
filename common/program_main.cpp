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

int usage_error(const CommandLineSyntax& syntax, const std::string& message) {
    return exit_code(report_usage_error(std::cerr, syntax.program, syntax.usage, message));
}

int run_silently(const std::function<ExitStatus(const RunEnvironment&)>& body, StopRequest& stop) {
    NullBuffer nothing;
    std::ostream silent(&nothing);
    std::istringstream no_answers;
    Console console(no_answers, silent, LineEndEcho::kByTerminal);
    DiskFileSystem disk;
    StandardStreams files(disk);
    try {
        return exit_code(body(RunEnvironment{console, std::cerr, files, stop, gw_basic()}));
    } catch (const Stopped& stopped) {
        SignalStop::end_process(stopped.signal_number);
    }
}

int run_command_line(const ProgramEntry& entry, const CommandLineOptions& options,
                     StopRequest& stop) {
    switch (options.action) {
        case CommandLineOptions::Action::kHelp:
            std::cout << "usage: " << entry.syntax.usage << "\n\n" << entry.syntax.help;
            std::cout.flush();
            return exit_code(ExitStatus::kDone);
        case CommandLineOptions::Action::kVersion:
            std::cout << entry.syntax.version << std::endl;
            return exit_code(ExitStatus::kDone);
        case CommandLineOptions::Action::kUsageError:
            return usage_error(entry.syntax, options.usage_error);
        case CommandLineOptions::Action::kRun:
            break;
    }
    return run_silently(
        [&](const RunEnvironment& environment) { return entry.command_line(environment, options); },
        stop);
}

}  // namespace

int run_command_line_tool(const std::function<ExitStatus(const RunEnvironment&)>& body) {
    std::ios::sync_with_stdio(false);
    SignalStop stop;
    return run_silently(body, stop);
}

int run_program(int argc, char** argv, const ProgramEntry& entry) {
    std::ios::sync_with_stdio(false);
    SignalStop stop;
    if (argc > 1) {
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        return run_command_line(entry, parse_command_line(arguments, entry.syntax), stop);
    }
    Console console(std::cin, std::cout,
                    ::isatty(STDIN_FILENO) ? LineEndEcho::kByTerminal : LineEndEcho::kByConsole);
    DiskFileSystem files;
    try {
        return exit_code(
            entry.dialogue(RunEnvironment{console, std::cerr, files, stop, gw_basic()}));
    } catch (const Stopped& stopped) {
        console.flush();
        SignalStop::end_process(stopped.signal_number);
    }
}

}  // namespace common
