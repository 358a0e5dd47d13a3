#pragma once

#include "chain/chain.h"
#include "chain/program_choice.h"
#include "common/run_environment.h"

namespace chain {

// Why the options lead to no program, said as mkbas says it, when they
// lead to none: true then.
bool report_no_program(const common::RunEnvironment& environment, const ProgramJob& program);

// mkbas's translation of the program the options lead to, for every
// caller that translates as mkbas does (the command line, the browser):
// the chain with its products, then, for a program named with -m, the
// check that its build read the file given.
ChainOutcome make_program(const common::RunEnvironment& environment, const ProgramJob& program);

}  // namespace chain
