#pragma once

#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/exit_status.h"
#include "common/run_environment.h"
#include "translator/translation_job.h"

namespace translator {

// kirn as a command-line tool: kirn [options] INPUT [-o OUTPUT].
const common::CommandLineSyntax& kirn_syntax();

// Reads the arguments after the program name.
common::CommandLineOptions parse_kirn_command_line(const std::vector<std::string>& arguments);

// The job a command line names. An input that does not exist and has no
// extension is looked for with ".P"; the output is the input with ".BAS"
// for its extension ("-" for standard input), and the listing is written
// only when asked for.
TranslationJob job_of(const common::CommandLineOptions& options, const common::FileSystem& files);

// Runs the job: nothing is said on success; after errors one line on the
// error stream, "INPUT: n errors: no output written".
common::ExitStatus run_kirn_command_line(const common::RunEnvironment& environment,
                                         const common::CommandLineOptions& options);

}  // namespace translator
