// mkbas: the chain driver. Reads its own command line; the work is the
// chain library's.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "chain/mkbas_command_line.h"
#include "chain/mkbas_driver.h"
#include "common/dialect.h"
#include "common/disk_file_system.h"
#include "common/program_main.h"
#include "debugger/bridge_command.h"
#include "debugger/debug_adapter.h"
#include "lsp/language_server.h"
#include "lsp/pending_input.h"

int main(int argc, char** argv) {
    chain::MkbasOptions options =
        chain::parse_mkbas_command_line(std::vector<std::string>(argv + 1, argv + argc));
    // The interpreter named once for every run, as a build script sets it.
    if (const char* interpreter = std::getenv("MKBAS_INTERPRETER");
        options.interpreter.empty() && interpreter != nullptr && *interpreter != '\0') {
        options.interpreter = interpreter;
    }
    if (options.command_line.kind == common::CommandLineAction::Kind::kRun &&
        options.action == chain::MkbasOptions::Action::kLanguageServer) {
        // Unsynchronised, standard input can tell how much of the
        // client's input waits unread, so a burst of changes is
        // analysed once.
        std::ios::sync_with_stdio(false);
        const lsp::StreamPendingInput pending(std::cin);
        lsp::LanguageServer server(std::cin, std::cout, options.include_folders, common::gw_basic(),
                                   pending);
        server.number_lines(options.shipping.numbers);
        return server.run();
    }
    if (options.command_line.kind == common::CommandLineAction::Kind::kRun &&
        options.action == chain::MkbasOptions::Action::kDebugAdapter) {
        common::DiskFileSystem files;
        std::error_code no_link;
        const std::string executable = std::filesystem::read_symlink("/proc/self/exe", no_link);
        debugger::AdapterSettings settings;
        if (!options.interpreter.empty()) {
            settings.interpreter = options.interpreter;
        }
        settings.include_folders = options.include_folders;
        settings.bridge_file =
            debugger::bridge_file_for(executable, std::getenv("MKBAS_DEBUG_BRIDGE"), files);
        debugger::DebugAdapter adapter(std::cin, std::cout, std::move(settings), files);
        return adapter.run();
    }
    return common::run_command_line_tool(options.command_line, chain::mkbas_syntax(),
                                         [&](const common::RunEnvironment& environment) {
                                             return chain::run_mkbas(environment, options,
                                                                     std::cout);
                                         });
}
