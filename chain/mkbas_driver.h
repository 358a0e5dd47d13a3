#pragma once

#include <iosfwd>

#include "chain/mkbas_command_line.h"
#include "common/exit_status.h"
#include "common/run_environment.h"

namespace chain {

// What mkbas does for a command line that asks for a translation, a
// translation and a run, or a look into the map. out is standard output,
// where --where answers.
common::ExitStatus run_mkbas(const common::RunEnvironment& environment, const MkbasOptions& options,
                             std::ostream& out);

}  // namespace chain
