/*
 * Carries out a parsed command line in stages: the options become a job or a refusal, the job is
 * then looked up in the map or made, and the made program is run when asked for.
 */
#include "chain/mkbas_driver.h"

#include <ostream>

#include "chain/chain_run.h"
#include "chain/program_run.h"
#include "chain/where_query.h"

namespace chain {

common::ExitStatus run_mkbas(const common::RunEnvironment& environment, const MkbasOptions& options,
                             std::ostream& out) {
    const ChainJobOrRefusal prepared = chain_job_of(options, environment.files);
    if (!prepared.refusal.empty()) {
        environment.errors << "mkbas: " << prepared.refusal << std::endl;
        return common::ExitStatus::kNotDone;
    }
    if (options.action == MkbasOptions::Action::kWhere) {
        return show_where(environment, prepared.job, options.where_line, out);
    }
    const ChainOutcome made = ChainRun(environment).make(prepared.job);
    // A translation that is not done returns its own status, so nothing is run after it.
    if (made.status != common::ExitStatus::kDone || !options.run) {
        return made.status;
    }
    return run_translated_program(environment, options, prepared.job, made.map);
}

}  // namespace chain
