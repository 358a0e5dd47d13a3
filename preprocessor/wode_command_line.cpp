#include "preprocessor/wode_command_line.h"

#include <filesystem>
#include <ostream>

#include "common/command_line_files.h"
#include "common/standard_streams.h"

namespace preprocessor {
namespace {

constexpr std::string_view kHelp =
    "Expands a macro source (.M) into structured source (.P).\n"
    "Without arguments, wode asks for the files in its dialogue instead.\n"
    "\n"
    "  -o, --output=FILE  write the structured source to FILE ('-': standard output);\n"
    "                     the default is INPUT with the extension .P\n"
    "  -I FOLDER          also look for macro libraries in FOLDER\n"
    "      --map=FILE     write a line map to FILE (JSON Lines): for each output\n"
    "                     line, the source line and macro calls it came from\n"
    "      --deps=FILE    write a make rule to FILE: the output depends on the\n"
    "                     input and every library read\n"
    "  -w                 no warnings\n"
    "  -Werror            warnings are errors\n"
    "  -Wno-NAME, -WNAME  the warning NAME off, or on again (names: man page)\n"
    "      --help         show this help and exit\n"
    "      --version      show the version and exit\n"
    "\n"
    "INPUT '-' reads standard input. Diagnostics go to standard error as\n"
    "FILE:LINE: error: TEXT. Exit status: 0 done, 1 errors in the source,\n"
    "2 a wrong command line or a failure of the file system.\n";

// A wrong command line found once the job is known, reported as those the
// parser finds are.
common::ExitStatus usage_error(std::ostream& errors, std::string_view message) {
    const common::CommandLineSyntax& syntax = wode_syntax();
    return common::report_usage_error(errors, syntax.program, syntax.usage, message);
}

}  // namespace

const common::CommandLineSyntax& wode_syntax() {
    static constexpr common::CommandLineSyntax kSyntax = {
        "wode", "wode [options] INPUT [-o OUTPUT]", kHelp, "wode 1.0", false, false, false};
    return kSyntax;
}

PreprocessingJob job_of(const common::CommandLineOptions& options,
                        const common::FileSystem& files) {
    PreprocessingJob job;
    job.input = common::input_file(options.input, files, ".M");
    job.output = common::output_file(options.output, job.input, ".P");
    job.libraries_beside_input = true;
    job.library_folders = options.include_folders;
    job.warnings = options.warnings;
    job.map_file = options.map;
    job.dependencies_file = options.dependencies;
    return job;
}

common::ExitStatus run_wode_command_line(const common::RunEnvironment& environment,
                                         const common::CommandLineOptions& options) {
    const PreprocessingJob job = job_of(options, environment.files);
    if (!job.dependencies_file.empty() && job.output == common::StandardStreams::kName) {
        // A rule needs a target that make can find.
        return usage_error(environment.errors, "--deps needs an output file, not standard output");
    }
    const common::RunSummary summary = environment.files.present(job.input)
                                           ? PreprocessorRun(environment).preprocess(job)
                                           : common::missing_input("wode", job.input);
    summary.report_on_command_line("wode", job.input, environment.errors);
    return summary.status();
}

}  // namespace preprocessor
