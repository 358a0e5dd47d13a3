/*
 * Turns the words of a command line into one import job, runs it and reports how it went. Parsing
 * fills a Bas2pOptions through apply, which the shared command line reader calls back for the
 * options it reads. job_of then settles the file names against the file system, and
 * run_bas2p_command_line checks those names before it imports.
 */
#include "importer/bas2p_command_line.h"

#include <ostream>

#include "common/command_line.h"
#include "common/command_line_files.h"
#include "common/product_map.h"
#include "common/standard_streams.h"

namespace importer {
namespace {

constexpr const char* kProgram = "bas2p";

// Codes for the options without a letter, so that apply can switch on them beside 'o', 'w' and
// 'W'. They must differ from those letters and from each other, or the switch does not compile.
enum Bas2pOption : int {
    kMap = common::kMapOption,
    kPrefix = common::kFirstOwnOption,
    kStructure,
    kForce
};

using Takes = common::OptionSpec::Takes;

// The order of --help.
constexpr common::OptionSpec kOptions[] = {
    {'o', 'o', "output", Takes::kValue, "FILE",
     "write the structured source to FILE ('-': standard\n"
     "output); the default is INPUT with the extension .P"},
    {kMap, '\0', "map", Takes::kFileName, "FILE",
     "write the map of the program line each output line came\n"
     "from to FILE; the default is OUTPUT with the extension\n"
     ".IMAP (none for standard output)"},
    {kForce, '\0', "force", Takes::kNothing, "",
     "replace an output or map that the map does not list as\n"
     "made from INPUT (without it, bas2p refuses, status 1)"},
    {kPrefix, '\0', "prefix", Takes::kValue, "TEXT",
     "begin the labels with TEXT (default L: line 470 is L470)"},
    {kStructure, '\0', "structure", Takes::kNothing, "",
     "write blocks and procedures where the jumps provably\n"
     "form them, instead of labels and jumps"},
    common::kNoWarningsOption,
    common::kWarningsAsErrorsOption,
};

constexpr std::string_view kSummary =
    "Imports a numbered BASIC program (a listing, or a tokenized file) as\n"
    "structured source (.P), with a label for every line that a jump leads to.\n";

constexpr std::string_view kNotes =
    "INPUT '-' reads standard input. Diagnostics go to standard error as\n"
    "FILE:LINE: error: TEXT. Exit status: 0 done, 1 errors in the input or a\n"
    "file that bas2p will not replace, 2 a wrong command line or a failure of\n"
    "the file system.\n";

// ASCII only, whatever the locale; unlike std::isalpha it also takes a negative char.
bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A prefix makes labels that kirn reads as one word and BASIC as no
// keyword: a letter, then letters, digits or periods.
bool is_label_prefix(const std::string& prefix) {
    // The test for empty comes first, as front() on an empty string is undefined. "L" and "A.1"
    // pass; "1A" and "A_" do not.
    if (prefix.empty() || !is_letter(prefix.front())) {
        return false;
    }
    for (char c : prefix) {
        if (!is_letter(c) && !(c >= '0' && c <= '9') && c != '.') {
            return false;
        }
    }
    return true;
}

// Stores one option's value. Returns an empty string when the value is accepted, else the text to
// show the user.
std::string apply(const common::OptionSpec& option, const std::string& value,
                  Bas2pOptions& options) {
    switch (option.code) {
        case 'o':
            options.output = value;
            return "";
        case 'w':
        case 'W':
            return common::apply_warning_option(option.letter, value, options.warnings);
        case kMap:
            options.map_file = value;
            return "";
        case kPrefix:
            // Stored before it is checked, so only the returned text tells that a prefix was
            // refused.
            options.prefix = value;
            return is_label_prefix(value)
                       ? ""
                       : "--prefix needs a letter, then letters, digits or periods, not '" + value +
                             "'";
        case kStructure:
            options.structure = true;
            return "";
        case kForce:
            options.force = true;
            return "";
    }
    // A code without a case above ends here and counts as accepted, so a new entry in kOptions
    // needs its own case.
    return "";
}

}  // namespace

const common::CommandLineSyntax& bas2p_syntax() {
    // Static, so that the reference returned outlives the call.
    static constexpr common::CommandLineSyntax kSyntax = {
        kProgram,    "bas2p [options] INPUT [-o OUTPUT]",
        kSummary,    kNotes,
        "bas2p 1.0", kOptions,
        21,          common::kBas2p};
    return kSyntax;
}

Bas2pOptions parse_bas2p_command_line(const std::vector<std::string>& arguments) {
    Bas2pOptions options;
    const common::CommandLineWords words = common::read_command_line(
        arguments, bas2p_syntax(),
        [&options](const common::OptionSpec& option, const std::string& value) {
            return apply(option, value, options);
        });
    // No option sets the input; it comes from the words left over.
    options.action = common::single_input_action(words, options.input);
    return options;
}

// Each name builds on the one before, so the order matters: with only PROG.BAS there, "PROG" gives
// the input PROG.BAS, from that the output PROG.P, and from that the map PROG.IMAP.
ImportJob job_of(const Bas2pOptions& options, const common::FileSystem& files) {
    ImportJob job;
    job.input = common::existing_input_file(options.input, files, ".BAS");
    job.output = common::output_file(options.output, job.input, ".P");
    job.map_file = options.map_file;
    if (job.map_file.empty()) {
        job.map_file = common::map_beside(job.output, files, common::kImportMapExtension);
    }
    job.force = options.force;
    job.prefix = options.prefix;
    job.structure = options.structure;
    job.warnings = options.warnings;
    return job;
}

// Does not look at options.action, so the caller must have dealt with it first.
common::ExitStatus run_bas2p_command_line(const common::RunEnvironment& environment,
                                          const Bas2pOptions& options) {
    const ImportJob job = job_of(options, environment.files);
    // Tested on the settled names, since the map's name may be derived, and before the import
    // starts.
    if (const std::string wrong = common::standard_output_clash(job.output, job.map_file, "");
        !wrong.empty()) {
        return common::report_usage_error(environment.errors, kProgram, wrong);
    }
    // An empty file or a pipe is read, and an empty program refused as such.
    const common::RunSummary summary = environment.files.exists(job.input)
                                           ? ImportRun(environment).import(job)
                                           : common::absent_input(kProgram, job.input);
    summary.report_on_command_line(kProgram, job.input, environment.errors);
    return summary.status();
}

}  // namespace importer
