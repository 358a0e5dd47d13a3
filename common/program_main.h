#pragma once

#include <functional>

#include "common/exit_status.h"
#include "common/run_environment.h"

namespace common {

// The body of each program's main: the run gets the real console (standard
// input and output), standard error and the disk, and SIGINT and SIGTERM
// stop it in order. Returns the exit status for main to return; a stopped
// run ends the process as the signal would have.
int run_program(const std::function<ExitStatus(const RunEnvironment&)>& run);

}  // namespace common
