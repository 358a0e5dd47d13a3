#include "chain/mkbas_driver.h"

#include <optional>
#include <ostream>

#include "chain/chain_run.h"
#include "chain/held_input.h"
#include "chain/program_choice.h"
#include "chain/program_run.h"
#include "chain/where_query.h"
#include "common/file_system_error.h"
#include "common/run_summary.h"
#include "common/standard_streams.h"

namespace chain {
namespace {

constexpr const char* kProgram = "mkbas";

common::ExitStatus run_on_files(const common::RunEnvironment& environment,
                                const MkbasOptions& options, std::ostream& out) {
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

}  // namespace

common::ExitStatus run_mkbas(const common::RunEnvironment& environment, const MkbasOptions& options,
                             std::ostream& out) {
    if (!common::StandardStreams::names_a_stream(options.source)) {
        return run_on_files(environment, options, out);
    }
    std::optional<HeldInput> files;
    try {
        files.emplace(environment.files);
    } catch (const common::FileSystemError& error) {
        common::RunSummary::file_system_failure(kProgram, error)
            .report_on_command_line(kProgram, options.source, environment.errors);
        return common::ExitStatus::kFileSystemFailure;
    }
    const common::RunEnvironment from_input{
        environment.console, environment.errors,      *files,
        environment.stop,    environment.diagnostics, environment.dialect};
    return run_on_files(from_input, options, out);
}

}  // namespace chain
