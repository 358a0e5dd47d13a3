// bas2p: imports a numbered BASIC program as structured source. Reads its
// own command line; the work is the importer library's.
#include <string>
#include <vector>

#include "common/program_main.h"
#include "importer/bas2p_command_line.h"

int main(int argc, char** argv) {
    const importer::Bas2pOptions options =
        importer::parse_bas2p_command_line(std::vector<std::string>(argv + 1, argv + argc));
    return common::run_command_line_tool(
        options.action, importer::bas2p_syntax(), [&](const common::RunEnvironment& environment) {
            return importer::run_bas2p_command_line(environment, options);
        });
}
