/*
 * Translates a set of files in memory by way of mkbas's own command-line parser and chain
 * functions. The options are parsed, and those that cannot work here are refused before anything
 * runs. A RecordedRun then supplies the files and the environment, and its products, diagnostics
 * and messages are collected into a Translation. A runtime error handed in by the caller is
 * reported into the same run, after the program is made and before the diagnostics are taken.
 */
#include "playground/wasm/browser_translation.h"

#include <ostream>

#include "chain/import_origin.h"
#include "chain/mkbas_command_line.h"
#include "chain/program_make.h"
#include "chain/runtime_error_report.h"
#include "common/command_line.h"
#include "common/standard_streams.h"
#include "playground/wasm/recorded_run.h"

namespace playground {
namespace {

constexpr const char* kProgram = "mkbas";

Translation wrong_command_line(const std::string& message) {
    const RefusedCommandLine refusal = refused_command_line(kProgram, message);
    Translation refused;
    refused.status = refusal.status;
    refused.messages = refusal.messages;
    return refused;
}

// Only a translation runs here; the rest needs a terminal, the disk or
// processes.
std::string unusable_action(const chain::MkbasOptions& options) {
    // The first match decides the message, so --where together with --run is answered for --where.
    // An empty result means that the translation may go on.
    if (options.action == chain::MkbasOptions::Action::kWhere) {
        return "--where reads a map on disk: use the map the translation returns";
    }
    if (options.action == chain::MkbasOptions::Action::kLanguageServer) {
        return "--lsp serves an editor over standard input";
    }
    if (options.run) {
        return "--run starts the interpreter, which runs beside the translation here";
    }
    if (common::StandardStreams::names_a_stream(options.source) ||
        common::StandardStreams::names_a_stream(options.output)) {
        return "'-' names a standard stream: name a file";
    }
    return "";
}

std::vector<MappedLine> mapped_lines(const common::SourceMap& map,
                                     const common::FileSystem& files) {
    std::vector<MappedLine> lines;
    lines.reserve(map.entries().size());
    const chain::PlaceNote imported = chain::imported_line_notes(files);
    for (const common::MapEntry& entry : map.entries()) {
        if (entry.from.empty()) {
            continue;
        }
        const int number = entry.basic_number();
        lines.push_back(
            {number,
             chain::origin_of(map, entry, "BASIC line " + std::to_string(number), imported)});
    }
    return lines;
}

}  // namespace

Translation translate(const FileSet& files, const std::string& main,
                      std::vector<std::string> options,
                      const std::optional<chain::RuntimeError>& ended_by) {
    // The caller's words come first: {"--keep"} with main GAME.BAS parses as --keep -- GAME.BAS.
    options.push_back("--");  // a main whose name starts with '-' is still a name
    options.push_back(main);
    const chain::MkbasOptions parsed = chain::parse_mkbas_command_line(options);
    if (parsed.command_line.kind != common::CommandLineAction::Kind::kRun) {
        return wrong_command_line(parsed.command_line.kind ==
                                          common::CommandLineAction::Kind::kUsageError
                                      ? parsed.command_line.usage_error
                                      : "--help and --version are the command line's");
    }
    if (const std::string unusable = unusable_action(parsed); !unusable.empty()) {
        return wrong_command_line(unusable);
    }
    RecordedRun run(files);
    const common::RunEnvironment environment = run.environment();
    // No build has left a record here: a library or include file is built
    // through the program that -m names.
    const chain::ProgramJob program = chain::program_job_of(
        parsed, run.files(), [](const std::string&) { return std::vector<std::string>{}; });
    Translation translation;
    // With no program to make, the status stays at its initial kNotDone and the outputs stay
    // empty; the diagnostics and messages are still collected below.
    if (!chain::report_no_program(environment, program)) {
        const chain::ChainJob& job = program.prepared.job;
        const chain::ChainOutcome made = chain::make_program(environment, program);
        translation.status = made.status;
        translation.program = job.output;
        translation.tokenized = job.tokenize;
        // Done before the status is looked at, so a failed translation can still hand back what it
        // wrote, such as its listing.
        for (const std::string& product : {job.output, job.map, job.listing, job.dependencies}) {
            run.copy_written(product, translation.outputs);
        }
        if (job.keep_structured) {
            run.copy_written(job.structured, translation.outputs);
        }
        if (made.status == common::ExitStatus::kDone) {
            translation.lines = mapped_lines(made.map, run.files());
            // An error given for a program that was not made is passed over, and the status stays
            // that of the failed translation.
            if (ended_by) {
                chain::report_runtime_error(environment, made.map, job.output, ended_by->line,
                                            chain::runtime_error_message(*ended_by));
                // Replaces kDone. runtime_error_for_page tells by this status that the last
                // diagnostic is the runtime error.
                translation.status = common::ExitStatus::kRuntimeError;
            }
        }
    }
    // Taken last, so that the runtime error's report is among them.
    translation.diagnostics = run.take_diagnostics();
    translation.messages = run.messages();
    return translation;
}

}  // namespace playground
