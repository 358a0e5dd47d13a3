#include "preprocessor/preprocessor_run.h"

#include <new>
#include <ostream>

#include "common/dialogue.h"
#include "common/file_identity.h"
#include "common/file_system_error.h"
#include "common/staged_output.h"
#include "preprocessor/error_reporter.h"
#include "preprocessor/library_subroutines.h"
#include "preprocessor/macro_processor.h"

namespace preprocessor {
namespace {

constexpr char kBanner[] = "WODE   V1.0B";
constexpr char kInputPrompt[] = "INPUT FILE [.M]:";
constexpr char kOutputPrompt[] = "OUTPUT FILE [.P]:";
constexpr char kInputExtension[] = ".M";
constexpr char kOutputExtension[] = ".P";

enum ExitStatus { kDone = 0, kFailed = 1, kFileSystemFailure = 2 };

}  // namespace

int PreprocessorRun::run() {
    console_.print_line(kBanner);
    console_.print_line("");
    const std::optional<FileNames> names = dialogue();
    if (!names) {
        if (input_answer_.empty()) {
            return kDone;
        }
        console_.print_line("CANNOT OPEN " + input_name_);
        return kFailed;
    }
    // Checked before anything is created, so the input stays untouched.
    if (common::same_file(names->input, names->output)) {
        console_.print_line("CANNOT USE " + names->output + " AS OUTPUT: IT IS THE INPUT FILE");
        return kFailed;
    }
    try {
        return process(*names);
    } catch (const common::FileSystemError& error) {
        console_.flush();
        diagnostics_ << "wode: " << error.file() << ": " << error.reason() << std::endl;
        return kFileSystemFailure;
    } catch (const std::bad_alloc&) {
        // A macro whose arguments double at each level can exhaust memory
        // before the context guard stops it; the staged output is gone by now.
        console_.flush();
        diagnostics_ << "wode: out of memory" << std::endl;
        return kFileSystemFailure;
    }
}

std::optional<PreprocessorRun::FileNames> PreprocessorRun::dialogue() {
    input_answer_ = console_.ask(kInputPrompt);
    if (input_answer_.empty()) {
        return std::nullopt;
    }
    input_name_ = common::default_extension(input_answer_, kInputExtension);
    if (!common::file_present(input_name_)) {
        return std::nullopt;
    }
    std::string output_answer = console_.ask(kOutputPrompt);
    if (output_answer.empty()) {
        output_answer = common::stem_of(input_name_);
    }
    return FileNames{input_name_, common::default_extension(output_answer, kOutputExtension)};
}

int PreprocessorRun::process(const FileNames& names) {
    // Until commit, the output is written under a temporary name; an
    // exception leaves no partial output behind.
    common::StagedOutput output(names.output);
    common::SourceTextReader main_input(common::open_file_source(names.input));
    ErrorReporter errors(console_);
    DiskLibraryFiles libraries(names.output);
    MacroProcessor processor(main_input, output.writer(), libraries, errors);
    processor.run();

    if (errors.count() > 0) {
        // Creating the output would have replaced a file of its name, so
        // that goes too, unless it is a library the source asked for.
        output.discard(!processor.library_named_output());
        console_.print_line(names.output + " ABORTED WITH  " + std::to_string(errors.count()) +
                            " ERROR(S).");
        return kFailed;
    }
    output.commit();
    console_.print_line("<" + names.output + "> DONE!");
    return kDone;
}

}  // namespace preprocessor
