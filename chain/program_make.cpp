/*
 * Turns a ProgramJob into either an error message or a translation. Callers ask report_no_program
 * first, since make_program uses the job without looking at the refusal.
 */
#include "chain/program_make.h"

#include <ostream>

#include "chain/chain_run.h"

namespace chain {

bool report_no_program(const common::RunEnvironment& environment, const ProgramJob& program) {
    if (program.prepared.refusal.empty()) {
        return false;
    }
    environment.errors << "mkbas: " << program.prepared.refusal << '\n'
                       << program.notes << std::flush;
    return true;
}

ChainOutcome make_program(const common::RunEnvironment& environment, const ProgramJob& program) {
    const ChainJob& job = program.prepared.job;
    ChainOutcome made = ChainRun(environment).make(job);
    // This can be checked only now, because files_read is a result of the build. A build that
    // already failed keeps its own status.
    if (made.status == common::ExitStatus::kDone && !program.must_read.empty() &&
        !build_read(made.files_read, program.must_read, environment.files)) {
        environment.errors << "mkbas: " << job.source << " does not read " << program.must_read
                           << std::endl;
        made.status = common::ExitStatus::kNotDone;
    }
    return made;
}

}  // namespace chain
