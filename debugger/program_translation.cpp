/*
 * Runs the mkbas chain inside the debugger, with its output sent to the given folder and its
 * messages gathered into the result. The options become a job, the job is redirected and checked,
 * and only then is it run; a refusal at either check returns early with the reason in lines. One
 * Collected object receives both the diagnostics and the end of the run. The names of the BASIC
 * and the map are filled in only on success.
 */
#include "debugger/program_translation.h"

#include <filesystem>
#include <sstream>

#include "chain/chain.h"
#include "chain/chain_file_system.h"
#include "chain/chain_job.h"
#include "chain/mkbas_command_line.h"
#include "common/console.h"
#include "common/run_environment.h"
#include "common/stop_request.h"
#include "lsp/file_uri.h"

namespace debugger {
namespace {

constexpr const char* kProgram = "mkbas";

// Writes straight into the program it was given, which must outlive it.
class Collected : public common::DiagnosticConsumer, public chain::ChainListener {
  public:
    explicit Collected(TranslatedProgram& program) : program_(program) {}
    void consume(const common::Diagnostic& diagnostic) override {
        program_.diagnostics.push_back(diagnostic);
    }
    // Only a run that failed without a diagnostic needs its summary: the
    // counts of the others say nothing the diagnostics do not.
    void ended(const char*, const std::string& source, const common::RunSummary& summary) override {
        if (summary.status() == common::ExitStatus::kDone || !program_.diagnostics.empty()) {
            return;
        }
        std::ostringstream said;
        summary.report_on_command_line(kProgram, source, said);
        add_lines(said.str());
    }
    void add_lines(const std::string& text) {
        // A last line without a line end is kept too, and empty text adds nothing.
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            program_.lines.push_back(line);
        }
    }

  private:
    TranslatedProgram& program_;
};

}  // namespace

TranslatedProgram translate_for_debugging(const std::string& source, const std::string& folder,
                                          const std::vector<std::string>& include_folders,
                                          common::FileSystem& files) {
    TranslatedProgram program;
    Collected collected(program);
    chain::MkbasOptions options;
    options.source = source;
    options.include_folders = include_folders;
    const chain::ChainJobOrRefusal prepared = chain::chain_job_of(options, files);
    if (!prepared.refusal.empty()) {
        program.lines.push_back(std::string(kProgram) + ": " + prepared.refusal);
        return program;
    }
    chain::ChainJob job = prepared.job;
    // Only the file name goes into the output path, so the source's own folders have no say in
    // where the BASIC lands.
    const std::string stem = chain::stem_of(std::filesystem::path(job.source).filename().string());
    job.output = (std::filesystem::path(folder) / (stem + ".BAS")).string();
    // With these names cleared, the BASIC in the session's folder is the output the job still
    // names. This comes before the check below, so that the check sees the job as it will run.
    job.map.clear();
    job.listing.clear();
    job.dependencies.clear();
    job.keep_structured = false;
    if (const chain::SourceRefusal refusal = chain::Chain::refusal_of_source(job, files);
        !refusal.lines.empty()) {
        for (const std::string& line : refusal.lines) {
            program.lines.push_back(std::string(kProgram) + ": " + line);
        }
        return program;
    }
    // An empty input, so a question asked on this console meets the end of input instead of
    // waiting for the user.
    std::istringstream no_answers;
    std::ostringstream said;
    common::Console console(no_answers, said, common::LineEndEcho::kByConsole);
    std::ostringstream errors;
    common::StopRequest never;
    // Only a macro source is run through this wrapper, which is given the name of the structured
    // text; other sources use the caller's files directly.
    chain::ChainFileSystem chained(files, job.structured);
    common::FileSystem& used = job.language == chain::SourceLanguage::kMacro
                                   ? static_cast<common::FileSystem&>(chained)
                                   : files;
    const common::RunEnvironment environment{console, errors, used, never, &collected};
    const chain::ChainOutcome outcome = chain::Chain::run(job, environment, collected);
    // Added whether or not the run succeeded, so its messages are kept in both cases.
    collected.add_lines(errors.str());
    program.translated = outcome.status == common::ExitStatus::kDone;
    if (program.translated) {
        program.basic = lsp::absolute_path(job.output);
        // ProgramPlaces compares file names as plain strings, so the map's names must be absolute
        // to match the lines asked for.
        program.map =
            outcome.map.renamed([](const std::string& name) { return lsp::absolute_path(name); });
    }
    return program;
}

}  // namespace debugger
