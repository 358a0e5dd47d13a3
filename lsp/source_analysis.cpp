#include "lsp/source_analysis.h"

#include <filesystem>
#include <sstream>

#include "chain/chain_job.h"
#include "chain/macro_source_places.h"
#include "common/console.h"
#include "common/run_environment.h"
#include "common/run_record.h"
#include "common/stop_request.h"
#include "lsp/file_uri.h"
#include "lsp/overlay_file_system.h"
#include "preprocessor/preprocessor_run.h"
#include "translator/translator_run.h"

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
class AnalysisRun {
  public:
    AnalysisRun(const DocumentStore& documents, std::string main,
                const std::vector<std::string>& folders, common::StopRequest& stop)
        : files_(documents),
          console_(console_in_, console_out_, common::LineEndEcho::kByConsole),
          main_(std::move(main)),
          folders_(folders),
          stop_(stop) {}

    common::RunEnvironment environment() { return {console_, errors_, files_, stop_}; }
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

    common::RunSummary translate(const std::string& input, common::RunRecord& record,
                                 const common::PlaceTranslation* places) {
        translator::TranslationJob job;
        job.input = input;
        job.output = beside(input, stem(input) + ".BAS");
        job.includes.beside_naming_file = true;
        job.includes.folders = folders_;
        job.record = &record;
        job.place_translation = places;
        return translator::TranslatorRun(environment()).translate(job);
    }

    // The diagnostics written so far; a run that failed without one says
    // why at the top of the main source.
    Analysis finish(const common::RunSummary& summary, const std::string& hidden) {
        Analysis analysis;
        analysis.main = main_;
        for (RunDiagnostic& diagnostic : read_diagnostic_lines(errors_.str())) {
            std::string path = absolute_path(diagnostic.where.file);
            // A file made only for the analysis has no place in the editor.
            if (path == hidden) {
                continue;
            }
            for (common::Note& note : diagnostic.notes) {
                note.where.file = absolute_path(note.where.file);
            }
            analysis.diagnostics[path].push_back(std::move(diagnostic));
        }
        if (summary.status() != common::ExitStatus::kDone && analysis.diagnostics.empty()) {
            RunDiagnostic failure;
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
    std::string main_;
    const std::vector<std::string>& folders_;
    common::StopRequest& stop_;
};

common::SourceMap with_absolute_names(const common::SourceMap& map) {
    common::SourceMap absolute;
    absolute.program = map.program;
    absolute.output = map.output;
    for (const common::MapEntry& entry : map.entries()) {
        common::MapEntry copy{entry.line, {}};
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

Analysis analyse_structured(const DocumentStore& documents, const std::string& main,
                            const std::vector<std::string>& folders, common::StopRequest& stop) {
    AnalysisRun run(documents, main, folders, stop);
    common::RunRecord record;
    const common::RunSummary summary = run.translate(main, record, nullptr);
    Analysis analysis = run.finish(summary, "");
    if (analysis.translated) {
        analysis.map = with_absolute_names(record.map);
    }
    return analysis;
}

Analysis analyse_macro_source(const DocumentStore& documents, const std::string& main,
                              const std::vector<std::string>& folders, common::StopRequest& stop) {
    AnalysisRun run(documents, main, folders, stop);
    const std::string structured = beside(main, stem(main) + ".P");
    common::RunRecord wode_record;
    const common::RunSummary made = run.preprocess(main, structured, wode_record);
    if (made.status() != common::ExitStatus::kDone) {
        return run.finish(made, absolute_path(structured));
    }
    common::RunRecord kirn_record;
    const chain::MacroSourcePlaces places(wode_record.map);
    const common::RunSummary translated = run.translate(structured, kirn_record, &places);
    Analysis analysis = run.finish(translated, absolute_path(structured));
    if (analysis.translated) {
        analysis.map =
            with_absolute_names(common::compose(kirn_record.map, wode_record.map, "lsp"));
    }
    return analysis;
}

// A library is checked as the one line "library NAME" of a macro source
// beside it would read it.
Analysis analyse_library(const DocumentStore& documents, const std::string& library,
                         const std::vector<std::string>& folders, common::StopRequest& stop) {
    AnalysisRun run(documents, library, folders, stop);
    const std::string reader = beside(library, "." + stem(library) + ".library-check.M");
    const bool plain = library.find_first_of(" \t,") == std::string::npos;
    run.files().put(
        reader, "library " + (plain ? library : fs::path(library).filename().string()) + "\r\n");
    common::RunRecord record;
    const common::RunSummary made =
        run.preprocess(reader, beside(library, "." + stem(library) + ".library-check.P"), record);
    return run.finish(made, absolute_path(reader));
}

}  // namespace

Analysis analyse_source(const DocumentStore& documents, const std::string& main, SourceKind kind,
                        const std::vector<std::string>& folders, common::StopRequest& stop) {
    switch (kind) {
        case SourceKind::kMacroSource:
            return analyse_macro_source(documents, main, folders, stop);
        case SourceKind::kMacroLibrary:
            return analyse_library(documents, main, folders, stop);
        case SourceKind::kStructuredSource:
        case SourceKind::kIncludeFile:
            break;
    }
    return analyse_structured(documents, main, folders, stop);
}

}  // namespace lsp
