#pragma once

#include "chain/chain_job.h"
#include "chain/mkbas_command_line.h"
#include "common/exit_status.h"
#include "common/run_environment.h"
#include "common/source_map.h"

namespace chain {

// mkbas --run, once the translation is done: the program runs on the
// interpreter with its output passed through; an interpreter error "TEXT
// in N" is shown again at the source line that BASIC line N came from.
common::ExitStatus run_translated_program(const common::RunEnvironment& environment,
                                          const MkbasOptions& options, const ChainJob& job,
                                          const common::SourceMap& map);

}  // namespace chain
