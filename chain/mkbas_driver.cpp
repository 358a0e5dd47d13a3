/*
 * Takes one command line from options to exit status: the source is resolved to a program's job,
 * which is then either looked up in its map or translated and, with --run, executed. The first
 * stage that does not succeed decides the status returned. A source that names a standard stream
 * goes through the same stages, with a HeldInput in place of the environment's files.
 */
#include "chain/mkbas_driver.h"

#include <optional>
#include <ostream>

#include "chain/held_input.h"
#include "chain/program_choice.h"
#include "chain/program_make.h"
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
    if (report_no_program(environment, program)) {
        return common::ExitStatus::kNotDone;
    }
    const ChainJob& job = program.prepared.job;
    if (options.action == MkbasOptions::Action::kWhere) {
        return show_where(environment, job, options.where_line, out);
    }
    const ChainOutcome made = make_program(environment, program);
    // Running needs a finished translation. A program named with -m whose build did not read the
    // given file also leaves here, since make_program has then lowered its status.
    if (made.status != common::ExitStatus::kDone || !options.run) {
        return made.status;
    }
    return run_translated_program(environment, options, job, made.map);
}

}  // namespace

common::ExitStatus run_mkbas(const common::RunEnvironment& environment, const MkbasOptions& options,
                             std::ostream& out) {
    if (!common::StandardStreams::names_a_stream(options.source)) {
        return run_on_files(environment, options, out);
    }
    // Declared outside the try block because from_input refers to it afterwards; the optional lets
    // the construction alone be guarded.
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
