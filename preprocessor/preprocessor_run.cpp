#include "preprocessor/preprocessor_run.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <utility>

#include "common/dependency_rule.h"
#include "common/diagnostic_console.h"
#include "common/file_system_error.h"
#include "common/run_files.h"
#include "common/standard_streams.h"
#include "preprocessor/error_reporter.h"
#include "preprocessor/macro_processor.h"
#include "preprocessor/run_library_files.h"

namespace preprocessor {
namespace {

constexpr common::DialogueText kDialogue = {"WODE   V1.0B", "INPUT FILE [.M]:", ".M",
                                            "OUTPUT FILE [.P]:", ".P"};

std::string input_folder(const std::string& input) {
    // A bare name such as "A.M" has no parent, so this gives "", and the library search then skips
    // its step beside the input.
    return std::filesystem::path(input).parent_path().string();
}

common::RunSummary refused(const std::string& name, std::string_view as, std::string_view is) {
    std::string line = "CANNOT USE " + name + " AS " + std::string(as) + ": IT IS THE " +
                       std::string(is) + " FILE";
    if (as == "OUTPUT" && is == "INPUT") {
        // The command line words this one as every program's does.
        return common::RunSummary::refused(std::move(line),
                                           common::RunSummary::output_names_an_input(name));
    }
    return common::RunSummary::refused(std::move(line));
}

common::TextFileWriter* create_if_named(common::RunFiles& run_files, common::FileRole role,
                                        const std::string& name) {
    // Null stands for a file that was not asked for; expand tests the pointer before it writes or
    // keeps that file.
    return name.empty() ? nullptr : &run_files.create(role, name);
}

void drop_all(common::RunFiles& run_files, common::ExistingFile existing) {
    for (const common::FileRole role :
         {common::FileRole::kOutput, common::FileRole::kMap, common::FileRole::kDependencies}) {
        run_files.drop(role, existing);
    }
}

}  // namespace

common::ExitStatus PreprocessorRun::run() {
    const common::DialogueAnswers answers =
        common::hold_dialogue(environment_.console, environment_.files, kDialogue);
    PreprocessingJob job;
    job.input = answers.input;
    job.output = answers.output;
    // Without an input name no job is started, and the answers themselves supply the summary and
    // exit status.
    const common::RunSummary summary =
        answers.input_present ? preprocess(job) : answers.unanswered();
    summary.report(environment_.console, environment_.errors);
    return summary.status();
}

common::RunSummary PreprocessorRun::preprocess(const PreprocessingJob& job) {
    // Checked before anything is created, so every file read stays untouched.
    if (std::optional<common::RunSummary> refused = refusal(job)) {
        return *std::move(refused);
    }
    // Exceptions of other types, a stop among them, are left to the caller.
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

std::optional<common::RunSummary> PreprocessorRun::refusal(const PreprocessingJob& job) const {
    const common::FileSystem& files = environment_.files;
    // The pairs refer to the job's own strings, so nothing is copied. The order decides the
    // wording: a clash is reported against the later entry, so output and map both named "X.P"
    // give "CANNOT USE X.P AS MAP: IT IS THE OUTPUT FILE".
    const std::pair<const std::string&, std::string_view> written[] = {
        {job.output, "OUTPUT"}, {job.map_file, "MAP"}, {job.dependencies_file, "MAKE RULE"}};
    for (std::size_t i = 0; i < std::size(written); ++i) {
        const auto& [name, role] = written[i];
        // An empty name means that no such file is written, so it cannot clash.
        if (name.empty()) {
            continue;
        }
        if (files.same_file(job.input, name)) {
            return refused(name, role, "INPUT");
        }
        // Two files written under one name ("-" among them) would leave one.
        for (std::size_t j = 0; j < i; ++j) {
            const auto& [earlier, earlier_role] = written[j];
            if (!earlier.empty() && (earlier == name || files.same_file(earlier, name))) {
                return refused(name, role, earlier_role);
            }
        }
    }
    return std::nullopt;
}

common::RunSummary PreprocessorRun::process(const PreprocessingJob& job) {
    environment_.stop.defer_stops();
    // Declared outside the try block, so that the handler can still drop files through it.
    common::RunFiles run_files(environment_.files);
    try {
        return expand(job, run_files);
    } catch (...) {
        // A map or rule left from an earlier run is not taken for this one's.
        run_files.drop(common::FileRole::kMap, common::ExistingFile::kRemove);
        run_files.drop(common::FileRole::kDependencies, common::ExistingFile::kRemove);
        // Rethrown unchanged, as preprocess decides which exceptions become summaries.
        throw;
    }
}

common::RunSummary PreprocessorRun::expand(const PreprocessingJob& job,
                                           common::RunFiles& run_files) {
    run_files.note_read(job.input);
    common::TextFileWriter& output = run_files.create(common::FileRole::kOutput, job.output);
    output.set_line_ends(environment_.dialect.line_end);
    common::TextFileWriter* map_file =
        create_if_named(run_files, common::FileRole::kMap, job.map_file);
    common::TextFileWriter* rule_file =
        create_if_named(run_files, common::FileRole::kDependencies, job.dependencies_file);
    common::SourceTextReader main_input(environment_.files.open(job.input), environment_.dialect);
    ErrorReporter errors;
    common::DiagnosticEngine diagnostics(environment_.errors, environment_.diagnostics,
                                         job.warnings);
    common::DiagnosticConsole dialogue(environment_.console);
    diagnostics.hand_first_to(dialogue);
    RunLibraryFiles libraries(
        environment_.files, run_files,
        {job.libraries_beside_input ? input_folder(job.input) : "", job.library_folders},
        environment_.dialect);
    MacroProcessor processor(main_input, output, libraries, errors, environment_.stop, job.input,
                             environment_.dialect);
    common::SourceMap map;
    map.program = "wode";
    map.output = job.output;
    if (map_file != nullptr || job.record != nullptr) {
        processor.map_lines_into(map);
    }
    errors.attach(diagnostics, processor.error_places());
    processor.run();
    std::vector<std::string> files_read = {job.input};
    files_read.insert(files_read.end(), libraries.files_read().begin(),
                      libraries.files_read().end());

    if (job.record != nullptr) {
        job.record->warning_count = diagnostics.warning_count();
    }
    // Every error of the console is the engine's too, so its count is the run's.
    if (diagnostics.error_count() > 0) {
        if (job.record != nullptr) {
            job.record->files_read = files_read;  // what it read so far, for the caller
        }
        // Creating the output would have replaced a file of its name, so
        // that goes too, unless the run reads it; and with it its map and rule.
        drop_all(run_files, common::ExistingFile::kRemove);
        return common::RunSummary::with_errors(job.output, "ABORTED", diagnostics.error_count(),
                                               diagnostics.warning_count());
    }
    if (map_file != nullptr) {
        common::write_source_map(map, *map_file);
    }
    if (rule_file != nullptr) {
        common::write_dependency_rule(job.output, files_read, *rule_file);
    }
    environment_.stop.check();  // the last moment at which nothing is kept yet
    run_files.keep_all();       // the output, map and rule together, or none
    if (job.record != nullptr) {
        job.record->map = std::move(map);
        job.record->files_read = std::move(files_read);
    }
    return common::RunSummary::done(job.output);
}

}  // namespace preprocessor
