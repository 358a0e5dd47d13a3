// mkbas: the chain driver. Reads its own command line; the work is the
// chain library's.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "chain/mkbas_command_line.h"
#include "chain/mkbas_driver.h"
#include "common/command_line.h"
#include "common/program_main.h"
#include "lsp/language_server.h"

// Parses the command line, then either answers in the switch (help, version, a usage error, the
// language server) or, for making and --where, leaves it and hands the options to run_mkbas inside
// run_command_line_tool, whose result is the exit status.
int main(int argc, char** argv) {
    chain::MkbasOptions options =
        chain::parse_mkbas_command_line(std::vector<std::string>(argv + 1, argv + argc));
    // The interpreter named once for every run, as a build script sets it.
    if (const char* interpreter = std::getenv("MKBAS_INTERPRETER");
        options.interpreter.empty() && interpreter != nullptr && *interpreter != '\0') {
        // Set after parsing on purpose: the parser refuses an interpreter without --run, so a
        // variable that is set for every run must not pass through that check. An empty variable
        // counts as unset.
        options.interpreter = interpreter;
    }
    switch (options.action) {
        case chain::MkbasOptions::Action::kHelp:
            std::cout << "usage: " << chain::mkbas_usage() << "\n\n" << chain::mkbas_help();
            // The flush brings out a failed write, which then gives status 2.
            return std::cout.flush() ? 0 : 2;
        case chain::MkbasOptions::Action::kVersion:
            std::cout << chain::mkbas_version() << std::endl;
            return 0;
        case chain::MkbasOptions::Action::kUsageError:
            return common::exit_code(common::report_usage_error(
                std::cerr, "mkbas", chain::mkbas_usage(), options.usage_error));
        case chain::MkbasOptions::Action::kLanguageServer:
            return lsp::LanguageServer(std::cin, std::cout, options.include_folders,
                                       common::gw_basic())
                .run();
        case chain::MkbasOptions::Action::kMake:
        case chain::MkbasOptions::Action::kWhere:
            break;
    }
    return common::run_command_line_tool([&](const common::RunEnvironment& environment) {
        return chain::run_mkbas(environment, options, std::cout);
    });
}
