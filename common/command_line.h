#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/diagnostic_engine.h"
#include "common/exit_status.h"

namespace common {

// What a program's command line may hold besides the options both take.
struct CommandLineSyntax {
    std::string_view program;        // "kirn"
    std::string_view usage;          // the line after "usage: "
    std::string_view help;           // the text of --help after the usage line
    std::string_view version;        // the line --version prints
    bool takes_target_only = false;  // -t, --target-only
    bool takes_listing = false;      // --listing
    bool takes_max_line = false;     // --max-line
    bool takes_map_and_deps = true;  // --map FILE, --deps FILE
};

// What the command line asks for.
struct CommandLineOptions {
    enum class Action { kRun, kHelp, kVersion, kUsageError };

    Action action = Action::kRun;
    std::string usage_error;  // what was wrong, for Action::kUsageError

    std::string input;   // "-" for standard input
    std::string output;  // "-" for standard output; empty: from the input
    WarningPolicy warnings = WarningPolicy::kReport;
    std::optional<int> max_line;               // --max-line; none: the dialect's longest line
    std::vector<std::string> include_folders;  // -I, in order
    bool target_only = false;
    bool listing = false;
    std::string map;           // --map: where each output line came from
    std::string dependencies;  // --deps: a make rule of the files read
};

// A wrong command line, as every program reports it: "PROGRAM: MESSAGE",
// the usage, and where to read more. Returns the exit status it ends with.
ExitStatus report_usage_error(std::ostream& errors, std::string_view program,
                              std::string_view usage, std::string_view message);

// The one input file among the operands that getopt has moved after the
// options (argv[first] onwards): "" with input set, or what is wrong.
std::string single_input_operand(int argc, char* const* argv, int first, std::string& input);

// The text of an option as the user wrote it, for a message about it, from
// getopt's code for it (optopt) and the arguments it reads: a short one by
// its letter, a long one by its name.
std::string option_as_written(int code, char* const* argv, int index);

// Reads the arguments after the program name, options before and after
// the input as GNU tools take them: -o FILE, -oFILE, --output=FILE, "--"
// ending the options, "-" as a file name.
CommandLineOptions parse_command_line(const std::vector<std::string>& arguments,
                                      const CommandLineSyntax& syntax);

}  // namespace common
