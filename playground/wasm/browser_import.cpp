/*
 * Imports one program held in memory by building a bas2p command line, running it over a recorded
 * run that holds just that file, then gathering the products, diagnostics and messages into one
 * Import.
 */
#include "playground/wasm/browser_import.h"

#include "common/standard_streams.h"
#include "importer/bas2p_command_line.h"
#include "playground/wasm/recorded_run.h"

namespace playground {

Import import_program(const std::string& name, const std::string& bytes, bool structure) {
    Import imported;
    const auto refuse = [&imported](std::string_view message) {
        const RefusedCommandLine refusal = refused_command_line("bas2p", message);
        imported.status = refusal.status;
        imported.messages = refusal.messages;
        return imported;
    };
    if (common::StandardStreams::names_a_stream(name)) {
        return refuse("'-' names standard input: name a file");
    }
    std::vector<std::string> arguments;
    if (structure) {
        arguments.push_back("--structure");
    }
    // After "--" a name such as -x.bas is read as a file, not as an option.
    arguments.push_back("--");
    arguments.push_back(name);
    const importer::Bas2pOptions options = importer::parse_bas2p_command_line(arguments);
    if (options.action.kind != common::CommandLineAction::Kind::kRun) {
        return refuse(options.action.usage_error);
    }
    const FileSet input = {{name, bytes}};
    RecordedRun run(input);
    const importer::ImportJob job = importer::job_of(options, run.files());
    imported.status = importer::run_bas2p_command_line(run.environment(), options);
    // Set whatever the status: a caller must look the name up in outputs, which may lack it.
    imported.source = job.output;
    run.copy_written(job.output, imported.outputs);
    run.copy_written(job.map_file, imported.outputs);
    // The count comes first because operator[] would otherwise add an empty map file to the
    // outputs.
    if (imported.status == common::ExitStatus::kDone && imported.outputs.count(job.map_file)) {
        imported.map = common::read_source_map(imported.outputs[job.map_file]);
    }
    imported.diagnostics = run.take_diagnostics();
    imported.messages = run.messages();
    return imported;
}

}  // namespace playground
