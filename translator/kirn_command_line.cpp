/*
 * Turns kirn's argument list into a translation and an exit status. Parsing walks the arguments
 * against one static syntax record and hands options to a callback that fills a common options
 * struct. That struct is then mapped to a job, where the input name is settled first because the
 * default output and listing names are built from it. Running refuses a clash over standard output
 * before anything is translated, and reports a missing input through the same summary path as a
 * finished run.
 */
#include "translator/kirn_command_line.h"

#include <charconv>
#include <filesystem>
#include <ostream>
#include <span>
#include <string>

#include "common/command_line_files.h"
#include "common/dialect.h"
#include "common/standard_streams.h"
#include "translator/translator_run.h"

namespace translator {
namespace {

// Codes for options without a letter of their own; the lettered ones use the letter as their code,
// and apply switches on both kinds.
enum KirnOption : int { kMaxLine = common::kFirstOwnOption, kListing };

using Takes = common::OptionSpec::Takes;

// The default --max-line names is the dialect's longest line.
const std::string& max_line_help() {
    // Static, so the text is put together once and the returned reference stays valid after the
    // call.
    static const std::string help = "the longest line the interpreter takes (default " +
                                    std::to_string(common::gw_basic().limits.longest_line) + ")";
    return help;
}

// The order of --help.
std::span<const common::OptionSpec> kirn_options() {
    // Built on the first call, since the --max-line help is only known at run time. The returned
    // span points into this table, which therefore has to be static.
    static const common::OptionSpec kOptions[] = {
        {'o', 'o', "output", Takes::kValue, "FILE",
         "write the numbered BASIC to FILE ('-': standard output);\n"
         "the default is INPUT with the extension .BAS"},
        {'t', 't', "target-only", Takes::kNothing, "",
         "number only the lines that a jump leads to"},
        common::kCrunchOptionSpec,
        common::kNumberOptionSpec,
        common::kTokenizeOptionSpec,
        common::kKeepNumbersOptionSpec,
        {kListing, '\0', "listing", Takes::kNothing, "",
         "write the error listing INPUT.E when there are errors"},
        {'I', 'I', "", Takes::kValue, "FOLDER", "also look for include files in FOLDER"},
        common::kNoWarningsOption,
        common::kWarningsAsErrorsOption,
        {kMaxLine, '\0', "max-line", Takes::kValue, "N", max_line_help()},
        {common::kMapOption, '\0', "map", Takes::kFileName, "FILE",
         "write a map of where each BASIC line came from to FILE"},
        {common::kDependenciesOption, '\0', "deps", Takes::kFileName, "FILE",
         "write a make rule of the output and the files read to FILE"},
    };
    return kOptions;
}

constexpr std::string_view kSummary =
    "Translates structured source (.P) into numbered BASIC (.BAS).\n"
    "Without arguments, kirn asks for the files in its dialogue instead.\n";

// A number of at least one and at most what an int holds, nothing else.
bool read_positive(std::string_view text, int& number) {
    // from_chars reports where it stopped, so comparing with the end rejects trailing text: "80"
    // gives 80, "80x" stops at the x and fails. "0" and "-5" parse but are not above zero, and a
    // number too big for an int comes back as an error.
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, number);
    return result.ec == std::errc() && result.ptr == end && number > 0;
}

// Returns the message for a refused option, or an empty string once it is taken. The shipping
// options get the first look; no result from them means the option is not theirs, and it goes on
// to kirn's own cases and then to the shared ones.
std::string apply(const common::OptionSpec& option, const std::string& value,
                  common::CommandLineOptions& options) {
    if (std::optional<std::string> shipping =
            common::apply_shipping_option(option, value, options.shipping)) {
        return *shipping;
    }
    switch (option.code) {
        case 't':
            options.target_only = true;
            return "";
        case kListing:
            options.listing = true;
            return "";
        case kMaxLine: {
            int longest = 0;
            if (!read_positive(value, longest)) {
                return "--max-line needs a positive number, not '" + value + "'";
            }
            options.max_line = longest;
            return "";
        }
        default:
            return common::apply_shared_option(option, value, options);
    }
}

// Only the last extension is exchanged: "A.B.P" with ".E" becomes "A.B.E", and a name without one
// gains it.
std::string with_extension(const std::string& name, const char* extension) {
    return std::filesystem::path(name).replace_extension(extension).string();
}

}  // namespace

const common::CommandLineSyntax& kirn_syntax() {
    static const common::CommandLineSyntax kSyntax = {
        "kirn",     "kirn [options] INPUT [-o OUTPUT]",
        kSummary,   common::kSourceToolNotes,
        "kirn 1.1", kirn_options(),
        21,         common::kKirn};
    return kSyntax;
}

common::CommandLineOptions parse_kirn_command_line(const std::vector<std::string>& arguments) {
    common::CommandLineOptions options =
        common::parse_command_line(arguments, kirn_syntax(), apply);
    // Tested after all arguments are read, because the options that conflict may come in either
    // order. Only an action that would run is replaced, so an outcome parsing has already settled
    // on stays.
    if (const std::string wrong =
            common::output_form_refusal(options.target_only, options.shipping);
        !wrong.empty() && options.action.kind == common::CommandLineAction::Kind::kRun) {
        options.action = common::CommandLineAction::wrong(wrong);
    }
    return options;
}

TranslationJob job_of(const common::CommandLineOptions& options, const common::FileSystem& files) {
    TranslationJob job;
    job.input = common::input_file(options.input, files, ".P");
    job.output = common::output_file(options.output, job.input, ".BAS");
    const bool from_standard_input = job.input == common::StandardStreams::kName;
    if (options.listing) {
        // Standard input has no file name to derive from, so its listing becomes "stdin.E".
        job.listing = with_extension(from_standard_input ? "stdin" : job.input, ".E");
    }
    job.numbering = options.target_only ? Numbering::kTargetsOnly : Numbering::kEveryLine;
    job.numbers = options.shipping.numbers;
    job.tokenize = options.shipping.tokenize;
    job.kept_numbers = options.shipping.kept_numbers;
    job.includes.beside_naming_file = true;
    job.warnings = options.warnings;
    job.crunch = options.shipping.crunch;
    // Without --max-line the job keeps its own default. Parsing lets only numbers above zero
    // through, so the cast to an unsigned type keeps the value.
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
        return common::report_usage_error(environment.errors, "kirn", wrong);
    }
    const common::RunSummary summary = environment.files.present(job.input)
                                           ? TranslatorRun(environment).translate(job)
                                           : common::missing_input("kirn", job.input);
    summary.report_on_command_line("kirn", job.input, environment.errors);
    return summary.status();
}

}  // namespace translator
