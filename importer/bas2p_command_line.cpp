#include "importer/bas2p_command_line.h"

#include <getopt.h>

#include <filesystem>
#include <ostream>

#include "common/command_line.h"
#include "common/command_line_files.h"
#include "common/standard_streams.h"

namespace importer {
namespace {

constexpr const char* kProgram = "bas2p";

enum LongOnly : int { kMap = 256, kPrefix, kStructure, kForce, kHelp, kVersion };

constexpr const char* kMapExtension = ".IMAP";

Bas2pOptions usage_error(std::string text) {
    Bas2pOptions options;
    options.action = Bas2pOptions::Action::kUsageError;
    options.usage_error = std::move(text);
    return options;
}

bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A prefix makes labels that kirn reads as one word and BASIC as no
// keyword: a letter, then letters, digits or periods.
bool is_label_prefix(const std::string& prefix) {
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

}  // namespace

const char* bas2p_usage() {
    return "bas2p [options] INPUT [-o OUTPUT]";
}

const char* bas2p_version() {
    return "bas2p 1.0";
}

const char* bas2p_help() {
    return "Imports a numbered BASIC program (a listing, or a tokenized file) as\n"
           "structured source (.P), with a label for every line that a jump leads to.\n"
           "\n"
           "  -o, --output=FILE  write the structured source to FILE ('-': standard\n"
           "                     output); the default is INPUT with the extension .P\n"
           "      --map=FILE     write the map of the program line each output line came\n"
           "                     from to FILE; the default is OUTPUT with the extension\n"
           "                     .IMAP (none for standard output)\n"
           "      --force        replace an output or map that the map does not list as\n"
           "                     made from INPUT (without it, bas2p refuses, status 1)\n"
           "      --prefix=TEXT  begin the labels with TEXT (default L: line 470 is L470)\n"
           "      --structure    write blocks and procedures where the jumps provably\n"
           "                     form them, instead of labels and jumps\n"
           "  -w                 no warnings\n"
           "  -Werror            warnings are errors\n"
           "  -Wno-NAME, -WNAME  the warning NAME off, or on again (names: man page)\n"
           "      --help         show this help and exit\n"
           "      --version      show the version and exit\n"
           "\n"
           "INPUT '-' reads standard input. Diagnostics go to standard error as\n"
           "FILE:LINE: error: TEXT. Exit status: 0 done, 1 errors in the input or a\n"
           "file that bas2p will not replace, 2 a wrong command line or a failure of\n"
           "the file system.\n";
}

Bas2pOptions parse_bas2p_command_line(const std::vector<std::string>& arguments) {
    std::vector<std::string> words;
    words.emplace_back(kProgram);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());
    const option longs[] = {{"output", required_argument, nullptr, 'o'},
                            {"map", required_argument, nullptr, kMap},
                            {"prefix", required_argument, nullptr, kPrefix},
                            {"structure", no_argument, nullptr, kStructure},
                            {"force", no_argument, nullptr, kForce},
                            {"help", no_argument, nullptr, kHelp},
                            {"version", no_argument, nullptr, kVersion},
                            {nullptr, 0, nullptr, 0}};
    Bas2pOptions options;
    ::opterr = 0;
    ::optind = 0;
    for (;;) {
        const int code = ::getopt_long(argc, argv.data(), ":o:wW:", longs, nullptr);
        if (code == -1) {
            break;
        }
        switch (code) {
            case 'o':
                options.output = ::optarg;
                break;
            case 'w':
                options.warnings.set_mode(common::WarningPolicy::kSilence);
                break;
            case 'W':
                if (std::string refused = common::apply_warning_option(::optarg, options.warnings);
                    !refused.empty()) {
                    return usage_error(refused);
                }
                break;
            case kMap:
                if (*::optarg == '\0') {
                    return usage_error("option --map needs a file name");
                }
                options.map_file = ::optarg;
                break;
            case kPrefix:
                options.prefix = ::optarg;
                if (!is_label_prefix(options.prefix)) {
                    return usage_error(
                        "--prefix needs a letter, then letters, digits or "
                        "periods, not '" +
                        options.prefix + "'");
                }
                break;
            case kStructure:
                options.structure = true;
                break;
            case kForce:
                options.force = true;
                break;
            case kHelp:
                options.action = Bas2pOptions::Action::kHelp;
                return options;
            case kVersion:
                options.action = Bas2pOptions::Action::kVersion;
                return options;
            case ':':
                return usage_error("option " +
                                   common::option_as_written(::optopt, argv.data(), ::optind) +
                                   " needs a value");
            default:
                return usage_error("unknown option " +
                                   common::option_as_written(::optopt, argv.data(), ::optind));
        }
    }
    if (std::string wrong =
            common::single_input_operand(argc, argv.data(), ::optind, options.input);
        !wrong.empty()) {
        return usage_error(std::move(wrong));
    }
    return options;
}

ImportJob job_of(const Bas2pOptions& options, const common::FileSystem& files) {
    ImportJob job;
    job.input = common::existing_input_file(options.input, files, ".BAS");
    job.output = common::output_file(options.output, job.input, ".P");
    job.map_file = options.map_file;
    if (job.map_file.empty() && job.output != common::StandardStreams::kName) {
        job.map_file = std::filesystem::path(job.output).replace_extension(kMapExtension).string();
    }
    job.force = options.force;
    job.prefix = options.prefix;
    job.structure = options.structure;
    job.warnings = options.warnings;
    return job;
}

common::ExitStatus run_bas2p_command_line(const common::RunEnvironment& environment,
                                          const Bas2pOptions& options, std::ostream& output) {
    switch (options.action) {
        case Bas2pOptions::Action::kHelp:
            output << "usage: " << bas2p_usage() << "\n\n" << bas2p_help();
            output.flush();
            return output ? common::ExitStatus::kDone : common::ExitStatus::kFileSystemFailure;
        case Bas2pOptions::Action::kVersion:
            output << bas2p_version() << std::endl;
            return common::ExitStatus::kDone;
        case Bas2pOptions::Action::kUsageError:
            return common::report_usage_error(environment.errors, kProgram, bas2p_usage(),
                                              options.usage_error);
        case Bas2pOptions::Action::kRun:
            break;
    }
    const ImportJob job = job_of(options, environment.files);
    if (const std::string wrong = common::standard_output_clash(job.output, job.map_file, "");
        !wrong.empty()) {
        return common::report_usage_error(environment.errors, kProgram, bas2p_usage(), wrong);
    }
    // An empty file or a pipe is read, and an empty program refused as such.
    const common::RunSummary summary = environment.files.exists(job.input)
                                           ? ImportRun(environment).import(job)
                                           : common::absent_input(kProgram, job.input);
    summary.report_on_command_line(kProgram, job.input, environment.errors);
    return summary.status();
}

}  // namespace importer
