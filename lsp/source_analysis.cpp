#include "lsp/source_analysis.h"

#include <filesystem>
#include <sstream>

#include "chain/chain.h"
#include "chain/chain_job.h"
#include "common/console.h"
#include "common/run_environment.h"
#include "common/run_record.h"
#include "common/stop_request.h"
#include "lsp/file_uri.h"
#include "lsp/overlay_file_system.h"
#include "preprocessor/preprocessor_run.h"

namespace lsp {
namespace {

namespace fs = std::filesystem;

std::string beside(const std::string& file, const std::string& name) {
    return (fs::path(file).parent_path() / name).string();
}

std::string stem(const std::string& file) {
    return chain::stem_of(fs::path(file).filename().string());
}

// The runs' streams and file system for one analysis.
class AnalysisRun : public common::DiagnosticConsumer {
  public:
    AnalysisRun(const DocumentStore& documents, std::string main,
                const std::vector<std::string>& folders, const common::Dialect& dialect,
                common::StopRequest& stop)
        : files_(documents),
          console_(console_in_, console_out_, common::LineEndEcho::kByConsole),
          main_(std::move(main)),
          folders_(folders),
          dialect_(dialect),
          stop_(stop) {}

    common::RunEnvironment environment() {
        return {console_, errors_, files_, stop_, this, dialect_};
    }
    void consume(const common::Diagnostic& diagnostic) override {
        diagnostics_.push_back(diagnostic);
    }
    OverlayFileSystem& files() { return files_; }

    common::RunSummary preprocess(const std::string& input, const std::string& output,
                                  common::RunRecord& record) {
        preprocessor::PreprocessingJob job;
        job.input = input;
        job.output = output;
        job.libraries_beside_input = true;
        job.library_folders = folders_;
        job.record = &record;
        return preprocessor::PreprocessorRun(environment()).preprocess(job);
    }

    // The chain as mkbas runs it; the outcome, and the summary of the
    // program that ran last.
    chain::ChainOutcome chain(const chain::ChainJob& job, common::RunSummary& last) {
        struct LastSummary : chain::ChainListener {
            common::RunSummary& last;
            explicit LastSummary(common::RunSummary& summary) : last(summary) {}
            void ended(const char*, const std::string&,
                       const common::RunSummary& summary) override {
                last = summary;
            }
        } listener(last);
        return chain::Chain::run(job, environment(), listener);
    }

    // A source mkbas would not translate, shown where the reason is.
    Analysis refused(const chain::SourceRefusal& refusal) {
        Analysis analysis;
        analysis.main = main_;
        common::Diagnostic diagnostic;
        diagnostic.where = {main_, refusal.line, 0};
        diagnostic.text = refusal.lines.front();
        analysis.diagnostics[main_].push_back(std::move(diagnostic));
        return analysis;
    }

    // The diagnostics handed over so far; a run that failed without one says
    // why at the top of the main source.
    Analysis finish(const common::RunSummary& summary, const std::string& hidden) {
        Analysis analysis;
        analysis.main = main_;
        for (common::Diagnostic& diagnostic : diagnostics_) {
            std::string path = absolute_path(diagnostic.where.file);
            // A file made only for the analysis has no place in the editor.
            if (path == hidden) {
                continue;
            }
            diagnostic.where.file = path;
            for (common::Note& note : diagnostic.notes) {
                note.where.file = absolute_path(note.where.file);
            }
            analysis.diagnostics[std::move(path)].push_back(std::move(diagnostic));
        }
        if (summary.status() != common::ExitStatus::kDone && analysis.diagnostics.empty()) {
            common::Diagnostic failure;
            failure.where = {main_, 0, 0};
            failure.text =
                !summary.error_line().empty() ? summary.error_line() : summary.console_line();
            analysis.diagnostics[main_].push_back(std::move(failure));
        }
        analysis.translated = summary.status() == common::ExitStatus::kDone;
        return analysis;
    }

  private:
    OverlayFileSystem files_;
    std::istringstream console_in_;
    std::ostringstream console_out_;
    common::Console console_;
    std::ostringstream errors_;
    std::vector<common::Diagnostic> diagnostics_;
    std::string main_;
    const std::vector<std::string>& folders_;
    const common::Dialect& dialect_;
    common::StopRequest& stop_;
};

common::SourceMap with_absolute_names(const common::SourceMap& map) {
    common::SourceMap absolute;
    absolute.program = map.program;
    absolute.output = map.output;
    for (const common::MapEntry& entry : map.entries()) {
        common::MapEntry copy{entry.line, {}, entry.number};
        for (const common::MapPlace& place : entry.from) {
            common::MapPlace moved = place;
            moved.file = absolute.file_number(absolute_path(map.file_name(place.file)));
            for (common::MacroCall& call : moved.calls) {
                call.file = absolute.file_number(absolute_path(map.file_name(call.file)));
            }
            copy.from.push_back(std::move(moved));
        }
        absolute.add(std::move(copy));
    }
    return absolute;
}

// A main source through the chain, as mkbas translates it: the BASIC and
// the structured source between wode and kirn stay in memory.
Analysis analyse_main(const DocumentStore& documents, const std::string& main, ChainRole kind,
                      const std::vector<std::string>& folders, common::LineNumbers numbers,
                      const common::Dialect& dialect, common::StopRequest& stop) {
    AnalysisRun run(documents, main, folders, dialect, stop);
    // The job mkbas makes, started in the server's folder: the same names
    // in the texts, and the same files written, whose includes are refused.
    chain::MkbasOptions options;
    options.include_folders = folders;
    options.shipping.numbers = numbers;
    const chain::ChainJob job =
        chain::chain_job_for(name_from_start(main),
                             kind == ChainRole::kMacroSource ? chain::SourceLanguage::kMacro
                                                             : chain::SourceLanguage::kStructured,
                             options, run.files());
    if (const chain::SourceRefusal refusal = chain::Chain::refusal_of_source(job, run.files());
        !refusal.lines.empty()) {
        return run.refused(refusal);
    }
    common::RunSummary last = common::RunSummary::done(job.output);
    const chain::ChainOutcome outcome = run.chain(job, last);
    const bool macro_source = job.language == chain::SourceLanguage::kMacro;
    Analysis analysis = run.finish(last, macro_source ? absolute_path(job.structured) : "");
    if (analysis.translated) {
        analysis.map = with_absolute_names(outcome.map);
    }
    return analysis;
}

// A library is checked as the one line "library NAME" of a macro source
// beside it would read it, named as from the server's folder.
Analysis analyse_library(const DocumentStore& documents, const std::string& library,
                         const std::vector<std::string>& folders, const common::Dialect& dialect,
                         common::StopRequest& stop) {
    AnalysisRun run(documents, library, folders, dialect, stop);
    const std::string named = name_from_start(library);
    const std::string reader = beside(named, "." + stem(named) + ".library-check.M");
    // Found beside the reader before any other place.
    run.files().put(reader, "library " + fs::path(named).filename().string() + "\r\n");
    common::RunRecord record;
    const common::RunSummary made =
        run.preprocess(reader, beside(named, "." + stem(named) + ".library-check.P"), record);
    return run.finish(made, absolute_path(reader));
}

}  // namespace

Analysis analyse_source(const DocumentStore& documents, const std::string& main, ChainRole kind,
                        const std::vector<std::string>& folders, common::LineNumbers numbers,
                        const common::Dialect& dialect, common::StopRequest& stop) {
    if (kind == ChainRole::kMacroLibrary) {
        return analyse_library(documents, main, folders, dialect, stop);
    }
    return analyse_main(documents, main, kind, folders, numbers, dialect, stop);
}

}  // namespace lsp
