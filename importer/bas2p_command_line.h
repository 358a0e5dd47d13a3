#pragma once

#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/exit_status.h"
#include "common/run_environment.h"
#include "importer/import_run.h"

namespace importer {

// What bas2p's command line asks for.
struct Bas2pOptions {
    common::CommandLineAction action;
    std::string input;
    std::string output;
    std::string map_file;
    std::string prefix = "L";
    bool structure = false;
    bool force = false;
    common::WarningPolicy warnings = common::WarningPolicy::kReport;
};

// bas2p [options] INPUT [-o OUTPUT], options before and after the input as
// GNU tools take them.
Bas2pOptions parse_bas2p_command_line(const std::vector<std::string>& arguments);

const common::CommandLineSyntax& bas2p_syntax();

// The job the options name: an input that does not exist and has no
// extension is looked for with ".BAS"; the output is the input with ".P"
// for its extension (standard output for standard input); the map is the
// output with ".IMAP", a name that mkbas, which writes OUTPUTSTEM.MAP, never
// takes, unless --map names one (none for an output on standard output).
ImportJob job_of(const Bas2pOptions& options, const common::FileSystem& files);

// Runs the job the options name. Silent on success; after errors one line
// "INPUT: n errors: no output written".
common::ExitStatus run_bas2p_command_line(const common::RunEnvironment& environment,
                                          const Bas2pOptions& options);

}  // namespace importer
