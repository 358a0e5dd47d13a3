#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/exit_status.h"
#include "common/run_environment.h"

namespace common {

// The two ways a program runs: without arguments its dialogue, exactly as
// it always ran; with arguments as a command-line tool.
struct ProgramEntry {
    CommandLineSyntax syntax;
    std::function<ExitStatus(const RunEnvironment&)> dialogue;
    std::function<CommandLineOptions(const std::vector<std::string>&)> parse;
    std::function<ExitStatus(const RunEnvironment&, const CommandLineOptions&)> command_line;
};

// The body of each program's main. The run gets standard input and
// output, standard error and the disk (in command-line use "-" names
// standard input or output, and the console says nothing), and SIGINT and
// SIGTERM stop it in order. Returns the exit status for main to return; a
// stopped run ends the process as the signal would have. With arguments it
// is run_command_line_tool.
int run_program(int argc, char** argv, const ProgramEntry& entry);

// The command-line run of every program: help, version and a wrong command
// line answered as answer_without_run says, on standard output and error;
// else body with a silent console, the disk with "-" as the standard
// streams, and SIGINT and SIGTERM turned into a stop request; a stopped run
// ends the process as the signal would have.
int run_command_line_tool(const CommandLineAction& action, const CommandLineSyntax& syntax,
                          const std::function<ExitStatus(const RunEnvironment&)>& body);

}  // namespace common
