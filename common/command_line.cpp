#include "common/command_line.h"

#include <getopt.h>

#include <charconv>
#include <ostream>

namespace common {
namespace {

enum LongOnly : int { kMaxLine = 256, kListing, kVersion, kHelp, kMap, kDependencies };

CommandLineOptions usage_error(std::string text) {
    CommandLineOptions options;
    options.action = CommandLineOptions::Action::kUsageError;
    options.usage_error = std::move(text);
    return options;
}

// A number of at least one and at most what an int holds, nothing else.
bool read_positive(std::string_view text, int& number) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, number);
    return result.ec == std::errc() && result.ptr == end && number > 0;
}

std::vector<option> long_options(const CommandLineSyntax& syntax) {
    std::vector<option> options = {
        {"output", required_argument, nullptr, 'o'},
        {"help", no_argument, nullptr, kHelp},
        {"version", no_argument, nullptr, kVersion},
    };
    if (syntax.takes_max_line) {
        options.push_back({"max-line", required_argument, nullptr, kMaxLine});
    }
    if (syntax.takes_target_only) {
        options.push_back({"target-only", no_argument, nullptr, 't'});
    }
    if (syntax.takes_listing) {
        options.push_back({"listing", no_argument, nullptr, kListing});
    }
    if (syntax.takes_map_and_deps) {
        options.push_back({"map", required_argument, nullptr, kMap});
        options.push_back({"deps", required_argument, nullptr, kDependencies});
    }
    options.push_back({nullptr, 0, nullptr, 0});
    return options;
}

}  // namespace

ExitStatus report_usage_error(std::ostream& errors, std::string_view program,
                              std::string_view usage, std::string_view message) {
    errors << program << ": " << message << '\n'
           << "usage: " << usage << '\n'
           << "Try '" << program << " --help' for more information." << std::endl;
    return ExitStatus::kWrongCommandLine;
}

std::string option_as_written(int code, char* const* argv, int index) {
    // getopt gives a long option's short code too; the word it just passed
    // tells which of the two the user wrote.
    const std::string_view passed = index > 0 ? argv[index - 1] : "";
    if (passed.substr(0, 2) == "--" && passed.size() > 2) {
        return std::string(passed.substr(0, passed.find('=')));
    }
    if (code > 0 && code < 128) {
        return std::string("-") + static_cast<char>(code);
    }
    return passed.empty() ? std::string("an option") : std::string(passed);
}

CommandLineOptions parse_command_line(const std::vector<std::string>& arguments,
                                      const CommandLineSyntax& syntax) {
    // getopt works on the C form of the arguments and may reorder them.
    std::vector<std::string> words;
    words.emplace_back(syntax.program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());
    const std::string short_options = syntax.takes_target_only ? ":o:wW:I:t" : ":o:wW:I:";
    const std::vector<option> longs = long_options(syntax);

    CommandLineOptions options;
    ::opterr = 0;  // the messages are ours
    ::optind = 0;  // 0 starts getopt afresh, so that a process may parse twice
    for (;;) {
        const int code =
            ::getopt_long(argc, argv.data(), short_options.c_str(), longs.data(), nullptr);
        if (code == -1) {
            break;
        }
        switch (code) {
            case 'o':
                options.output = ::optarg;
                break;
            case 'w':
                options.warnings = WarningPolicy::kSilence;
                break;
            case 'W':
                if (std::string_view(::optarg) != "error") {
                    return usage_error("unknown option -W" + std::string(::optarg));
                }
                options.warnings = WarningPolicy::kTreatAsErrors;
                break;
            case 'I':
                options.include_folders.emplace_back(::optarg);
                break;
            case 't':
                options.target_only = true;
                break;
            case kListing:
                options.listing = true;
                break;
            case kMap:
            case kDependencies:
                if (*::optarg == '\0') {
                    return usage_error("option " + option_as_written(code, argv.data(), ::optind) +
                                       " needs a file name");
                }
                (code == kMap ? options.map : options.dependencies) = ::optarg;
                break;
            case kMaxLine: {
                int longest = 0;
                if (!read_positive(::optarg, longest)) {
                    return usage_error("--max-line needs a positive number, not '" +
                                       std::string(::optarg) + "'");
                }
                options.max_line = longest;
                break;
            }
            case kHelp:
                options.action = CommandLineOptions::Action::kHelp;
                return options;
            case kVersion:
                options.action = CommandLineOptions::Action::kVersion;
                return options;
            case ':':
                return usage_error("option " + option_as_written(::optopt, argv.data(), ::optind) +
                                   " needs a value");
            default:
                return usage_error("unknown option " +
                                   option_as_written(::optopt, argv.data(), ::optind));
        }
    }
    if (std::string wrong = single_input_operand(argc, argv.data(), ::optind, options.input);
        !wrong.empty()) {
        return usage_error(std::move(wrong));
    }
    return options;
}

std::string single_input_operand(int argc, char* const* argv, int first, std::string& input) {
    const int inputs = argc - first;
    if (inputs == 0) {
        return "no input file";
    }
    if (inputs > 1) {
        return "one input file at a time, not " + std::to_string(inputs);
    }
    input = argv[first];
    return input.empty() ? "the input file name is empty" : "";
}

}  // namespace common
