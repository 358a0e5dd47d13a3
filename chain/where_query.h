#pragma once

#include <iosfwd>

#include "chain/chain_job.h"
#include "common/exit_status.h"
#include "common/run_environment.h"

namespace chain {

// mkbas --where N: the source line that BASIC line N came from, read from
// the map beside the output, as "FILE:LINE" on out, then the notes of its
// macro calls and joined lines as diagnostics print them, and for a line
// of a program bas2p imported, the line and number it had there.
common::ExitStatus show_where(const common::RunEnvironment& environment, const ChainJob& job,
                              int basic_line, std::ostream& out);

}  // namespace chain
