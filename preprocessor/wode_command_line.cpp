/*
 * Turns the arguments of a wode call into a preprocessing job and runs it. The option table is
 * part of the syntax that the parser works from, and job_of turns the parsed options into the
 * job's file names and settings. The run then refuses clashing outputs, preprocesses the input if
 * it is present, reports the summary and returns its status.
 */
#include "preprocessor/wode_command_line.h"

#include <filesystem>
#include <ostream>

#include "common/command_line_files.h"
#include "common/standard_streams.h"

namespace preprocessor {
namespace {

using Takes = common::OptionSpec::Takes;

// The order of --help.
constexpr common::OptionSpec kOptions[] = {
    {'o', 'o', "output", Takes::kValue, "FILE",
     "write the structured source to FILE ('-': standard output);\n"
     "the default is INPUT with the extension .P"},
    {'I', 'I', "", Takes::kValue, "FOLDER", "also look for macro libraries in FOLDER"},
    {common::kMapOption, '\0', "map", Takes::kFileName, "FILE",
     "write a line map to FILE (JSON Lines): for each output\n"
     "line, the source line and macro calls it came from"},
    {common::kDependenciesOption, '\0', "deps", Takes::kFileName, "FILE",
     "write a make rule to FILE: the output depends on the\n"
     "input and every library read"},
    common::kNoWarningsOption,
    common::kWarningsAsErrorsOption,
};

constexpr std::string_view kSummary =
    "Expands a macro source (.M) into structured source (.P).\n"
    "Without arguments, wode asks for the files in its dialogue instead.\n";

}  // namespace

const common::CommandLineSyntax& wode_syntax() {
    // Static, so the reference handed out stays valid after the return.
    static constexpr common::CommandLineSyntax kSyntax = {
        "wode",     "wode [options] INPUT [-o OUTPUT]",
        kSummary,   common::kSourceToolNotes,
        "wode 1.0", kOptions,
        21,         common::kWode};
    return kSyntax;
}

common::CommandLineOptions parse_wode_command_line(const std::vector<std::string>& arguments) {
    return common::parse_command_line(arguments, wode_syntax());
}

PreprocessingJob job_of(const common::CommandLineOptions& options,
                        const common::FileSystem& files) {
    PreprocessingJob job;
    job.input = common::input_file(options.input, files, ".M");
    // Derived from job.input, not from the raw option, so the input must be settled first: without
    // -o, an input MAIN.M gives MAIN.P.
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
    // A non-empty text describes the clash and ends the call as a usage error before any
    // preprocessing starts.
    if (const std::string wrong =
            common::standard_output_clash(job.output, job.map_file, job.dependencies_file);
        !wrong.empty()) {
        return common::report_usage_error(environment.errors, "wode", wrong);
    }
    // A missing input yields a summary as well, so both outcomes share the report and the exit
    // status below.
    const common::RunSummary summary = environment.files.present(job.input)
                                           ? PreprocessorRun(environment).preprocess(job)
                                           : common::missing_input("wode", job.input);
    summary.report_on_command_line("wode", job.input, environment.errors);
    return summary.status();
}

}  // namespace preprocessor
