#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/command_line.h"
#include "common/diagnostic_engine.h"

namespace chain {

// What mkbas's command line asks for.
struct MkbasOptions {
    enum class Action { kMake, kWhere, kLanguageServer, kDebugAdapter };

    common::CommandLineAction command_line;  // help, version, a wrong command line, or a run
    Action action = Action::kMake;           // what the run does

    std::string source;  // "-": standard input
    // -m: the program to build when the source is a library or an include
    // file; empty: the one whose last build read it.
    std::string main;
    std::string output;  // as given; "-": standard output; empty: from the source
    bool target_only = false;
    common::ShippingForm shipping;  // --crunch, --number, --tokenize
    bool keep = false;              // the structured source wode makes, as STEM.P
    bool force = false;             // replace files that this source did not make
    common::WarningPolicy warnings = common::WarningPolicy::kReport;
    std::vector<std::string> include_folders;
    std::string dependencies;  // --deps: a make rule of the files read

    int where_line = 0;  // --where N

    bool run = false;                              // --run
    std::string input;                             // -i: keyboard input of the program
    std::string interpreter;                       // --interpreter; empty: the default
    std::vector<std::string> interpreter_options;  // after "--"
};

const common::CommandLineSyntax& mkbas_syntax();

// Reads the arguments after the program name: options before and after
// the source as GNU tools take them. After "--" comes the source, when not
// named before, and then what is handed to the interpreter.
MkbasOptions parse_mkbas_command_line(const std::vector<std::string>& arguments);

}  // namespace chain
