#include "preprocessor/preprocessor_run.h"

#include <algorithm>
#include <new>

#include "common/file_system_error.h"
#include "common/run_files.h"
#include "preprocessor/error_reporter.h"
#include "preprocessor/macro_processor.h"
#include "preprocessor/run_library_files.h"

namespace preprocessor {
namespace {

constexpr common::DialogueText kDialogue = {"WODE   V1.0B", "INPUT FILE [.M]:", ".M",
                                            "OUTPUT FILE [.P]:", ".P"};

}  // namespace

common::ExitStatus PreprocessorRun::run() {
    const common::DialogueAnswers answers =
        common::hold_dialogue(environment_.console, environment_.files, kDialogue);
    const common::RunSummary summary =
        answers.input_present
            ? preprocess({answers.input, answers.output, {}, common::WarningPolicy::kReport})
            : answers.unanswered();
    summary.report(environment_.console, environment_.errors);
    return summary.status();
}

common::RunSummary PreprocessorRun::preprocess(const PreprocessingJob& job) {
    // Checked before anything is created, so the input stays untouched.
    if (environment_.files.same_file(job.input, job.output)) {
        return common::RunSummary::refused("CANNOT USE " + job.output +
                                           " AS OUTPUT: IT IS THE INPUT FILE");
    }
    try {
        return process(job);
    } catch (const common::FileSystemError& error) {
        return common::RunSummary::file_system_failure("wode", error);
    } catch (const std::bad_alloc&) {
        // A macro whose arguments double at each level can exhaust memory
        // before the context guard stops it; the staged output is gone by now.
        return common::RunSummary::failure("wode", "out of memory");
    }
}

common::RunSummary PreprocessorRun::process(const PreprocessingJob& job) {
    environment_.stop.defer_stops();
    common::RunFiles run_files(environment_.files);
    run_files.note_read(job.input);
    common::TextFileWriter& output = run_files.create(common::FileRole::kOutput, job.output);
    common::SourceTextReader main_input(environment_.files.open(job.input));
    ErrorReporter errors(environment_.console);
    common::DiagnosticEngine diagnostics(environment_.errors, job.warnings);
    RunLibraryFiles libraries(environment_.files, run_files, job.output, job.library_folders);
    MacroProcessor processor(main_input, output, libraries, errors, environment_.stop, job.input);
    errors.attach(diagnostics, processor.error_places());
    processor.run();

    if (errors.count() > 0 || diagnostics.error_count() > 0) {
        // Creating the output would have replaced a file of its name, so
        // that goes too, unless the run reads it.
        run_files.drop(common::FileRole::kOutput, common::ExistingFile::kRemove);
        return common::RunSummary::with_errors(
            job.output, "ABORTED",
            std::max(static_cast<long long>(errors.count()), diagnostics.error_count()),
            diagnostics.warning_count());
    }
    environment_.stop.check();  // the last moment at which nothing is kept yet
    run_files.keep(common::FileRole::kOutput);
    return common::RunSummary::done(job.output);
}

}  // namespace preprocessor
