#include "chain/mkbas_driver.h"

#include <ostream>

#include "chain/chain_run.h"
#include "chain/program_choice.h"
#include "chain/program_run.h"
#include "chain/where_query.h"

namespace chain {

common::ExitStatus run_mkbas(const common::RunEnvironment& environment, const MkbasOptions& options,
                             std::ostream& out) {
    const ProgramJob program = program_job_of(options, environment.files, build_records_on_disk);
    const ChainJobOrRefusal& prepared = program.prepared;
    if (!prepared.refusal.empty()) {
        environment.errors << "mkbas: " << prepared.refusal << '\n' << program.notes << std::flush;
        return common::ExitStatus::kNotDone;
    }
    if (options.action == MkbasOptions::Action::kWhere) {
        return show_where(environment, prepared.job, options.where_line, out);
    }
    const ChainOutcome made = ChainRun(environment).make(prepared.job);
    if (made.status == common::ExitStatus::kDone && !program.must_read.empty() &&
        !build_read(made.files_read, program.must_read, environment.files)) {
        environment.errors << "mkbas: " << prepared.job.source << " does not read "
                           << program.must_read << std::endl;
        return common::ExitStatus::kNotDone;
    }
    if (made.status != common::ExitStatus::kDone || !options.run) {
        return made.status;
    }
    return run_translated_program(environment, options, prepared.job, made.map);
}

}  // namespace chain
