#include "translator/kirn_command_line.h"

#include <filesystem>
#include <ostream>

#include "common/command_line_files.h"
#include "common/standard_streams.h"
#include "translator/translator_run.h"

namespace translator {
namespace {

// The help in two parts around the default longest line, the dialect's.
constexpr std::string_view kHelpBeforeLongestLine =
    "Translates structured source (.P) into numbered BASIC (.BAS).\n"
    "Without arguments, kirn asks for the files in its dialogue instead.\n"
    "\n"
    "  -o, --output=FILE  write the numbered BASIC to FILE ('-': standard output);\n"
    "                     the default is INPUT with the extension .BAS\n"
    "  -t, --target-only  number only the lines that a jump leads to\n"
    "      --listing      write the error listing INPUT.E when there are errors\n"
    "  -I FOLDER          also look for include files in FOLDER\n"
    "  -w                 no warnings\n"
    "  -Werror            warnings are errors\n"
    "      --max-line=N   the longest line the interpreter takes (default ";
constexpr std::string_view kHelpAfterLongestLine =
    ")\n"
    "      --map=FILE     write a map of where each BASIC line came from to FILE\n"
    "      --deps=FILE    write a make rule of the output and the files read to FILE\n"
    "      --help         show this help and exit\n"
    "      --version      show the version and exit\n"
    "\n"
    "INPUT '-' reads standard input. Diagnostics go to standard error as\n"
    "FILE:LINE: error: TEXT. Exit status: 0 done, 1 errors in the source,\n"
    "2 a wrong command line or a failure of the file system.\n";

std::string with_extension(const std::string& name, const char* extension) {
    return std::filesystem::path(name).replace_extension(extension).string();
}

// As a wrong command line is reported before the run.
common::ExitStatus usage_error(std::ostream& errors, const std::string& message) {
    const common::CommandLineSyntax& syntax = kirn_syntax();
    return common::report_usage_error(errors, syntax.program, syntax.usage, message);
}

const std::string& help_text() {
    static const std::string help = std::string(kHelpBeforeLongestLine) +
                                    std::to_string(common::gw_basic().limits.longest_line) +
                                    std::string(kHelpAfterLongestLine);
    return help;
}

}  // namespace

const common::CommandLineSyntax& kirn_syntax() {
    static const common::CommandLineSyntax kSyntax = {
        "kirn", "kirn [options] INPUT [-o OUTPUT]", help_text(), "kirn 1.1", true, true, true};
    return kSyntax;
}

TranslationJob job_of(const common::CommandLineOptions& options, const common::FileSystem& files) {
    TranslationJob job;
    job.input = common::input_file(options.input, files, ".P");
    job.output = common::output_file(options.output, job.input, ".BAS");
    const bool from_standard_input = job.input == common::StandardStreams::kName;
    if (options.listing) {
        job.listing = with_extension(from_standard_input ? "stdin" : job.input, ".E");
    }
    job.numbering = options.target_only ? Numbering::kTargetsOnly : Numbering::kEveryLine;
    job.includes.beside_naming_file = true;
    job.warnings = options.warnings;
    if (options.max_line) {
        job.longest_line = static_cast<std::size_t>(*options.max_line);
    }
    job.includes.folders = options.include_folders;
    job.map_file = options.map;
    job.dependencies_file = options.dependencies;
    return job;
}

common::ExitStatus run_kirn_command_line(const common::RunEnvironment& environment,
                                         const common::CommandLineOptions& options) {
    const TranslationJob job = job_of(options, environment.files);
    if (const std::string wrong =
            common::standard_output_clash(job.output, job.map_file, job.dependencies_file);
        !wrong.empty()) {
        return usage_error(environment.errors, wrong);
    }
    const common::RunSummary summary = environment.files.present(job.input)
                                           ? TranslatorRun(environment).translate(job)
                                           : common::missing_input("kirn", job.input);
    summary.report_on_command_line("kirn", job.input, environment.errors);
    return summary.status();
}

}  // namespace translator
