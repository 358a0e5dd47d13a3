#include "chain/mkbas_command_line.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>

#include "common/command_line.h"

namespace chain {
namespace {

enum LongOnly : int { kDependencies = 256, kWhere, kRun, kInterpreter, kVersion, kLsp, kForce };

constexpr std::string_view kUsage =
    "mkbas [options] SOURCE\n"
    "       mkbas --run [-i INPUT] [options] SOURCE [-- INTERPRETER-OPTIONS]\n"
    "       mkbas --where N [-o OUTPUT] SOURCE\n"
    "       mkbas --lsp";

constexpr std::string_view kHelp =
    "Makes numbered BASIC from a macro source (NAME.M, through wode and kirn)\n"
    "or a structured source (NAME.P, through kirn), and writes NAME.BAS and the\n"
    "map NAME.MAP of where each of its lines came from beside the source. A file\n"
    "of those names that the map does not list as made from this source is never\n"
    "replaced: mkbas refuses (status 1) unless --force is given.\n"
    "Without an extension, SOURCE means SOURCE.M when it exists, else SOURCE.P.\n"
    "Given a library (.ML) or an include file, mkbas builds the program that reads\n"
    "it, known from the record that each build leaves beside its program\n"
    "(.FILE.mkbas-build).\n"
    "\n"
    "  -o, --output=FILE       write the numbered BASIC to FILE (.BAS is added to a\n"
    "                          name without '.'); the map goes beside it\n"
    "  -t, --target-only       number only the lines that a jump leads to\n"
    "  -k, --keep              keep the structured source that wode makes, as NAME.P\n"
    "      --force             replace a file of an output's name that this source\n"
    "                          did not make (its map says which files it made)\n"
    "  -I FOLDER               also look for include files and libraries in FOLDER\n"
    "  -m, --main=PROGRAM      for a library or include file: build PROGRAM, which\n"
    "                          reads it (default, or empty: the program whose\n"
    "                          last build read it)\n"
    "  -w                      no warnings\n"
    "  -Werror                 warnings are errors\n"
    "  -Wno-NAME, -WNAME       the warning NAME off, or on again (names: man pages)\n"
    "      --deps=FILE         write a make rule: the output and every file read\n"
    "      --run               run the program on the interpreter after translating\n"
    "  -i, --input=FILE        with --run: the program's keyboard input\n"
    "      --interpreter=PROG  with --run: the interpreter (default: $MKBAS_INTERPRETER,\n"
    "                          else pcbasic); words after '--' are handed to it\n"
    "      --where=N           show the source line of BASIC line N, from the map\n"
    "      --lsp               serve editors as a language server on standard input\n"
    "                          and output; no file is written\n"
    "  -h, --help              show this help and exit\n"
    "      --version           show the version and exit\n"
    "\n"
    "Quiet on success. Diagnostics go to standard error as FILE:LINE: error: TEXT;\n"
    "an interpreter error is shown as FILE:LINE: runtime error: TEXT (BASIC line N).\n"
    "Exit status: 0 done, 1 errors in the source or a refused name, 2 a wrong command\n"
    "line or a failure of the file system, 3 a runtime error, 127 the interpreter\n"
    "could not be run.\n";

MkbasOptions usage_error(std::string text) {
    MkbasOptions options;
    options.action = MkbasOptions::Action::kUsageError;
    options.usage_error = std::move(text);
    return options;
}

bool read_line_number(std::string_view text, int& number) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, number);
    return result.ec == std::errc() && result.ptr == end && number >= 0;
}

const std::vector<option>& long_options() {
    static const std::vector<option> options = {
        {"output", required_argument, nullptr, 'o'},
        {"target-only", no_argument, nullptr, 't'},
        {"keep", no_argument, nullptr, 'k'},
        {"main", required_argument, nullptr, 'm'},
        {"input", required_argument, nullptr, 'i'},
        {"help", no_argument, nullptr, 'h'},
        {"deps", required_argument, nullptr, kDependencies},
        {"where", required_argument, nullptr, kWhere},
        {"run", no_argument, nullptr, kRun},
        {"interpreter", required_argument, nullptr, kInterpreter},
        {"version", no_argument, nullptr, kVersion},
        {"lsp", no_argument, nullptr, kLsp},
        {"force", no_argument, nullptr, kForce},
        {nullptr, 0, nullptr, 0},
    };
    return options;
}

constexpr const char* kShortOptions = ":o:tki:hwW:I:m:";

// The options that take the next word as their value, so that a "--"
// there is a value, not the end of the options.
bool takes_next_word(std::string_view word) {
    static constexpr std::string_view kWithValue[] = {
        "-o",       "-i",      "-I",     "-W",      "-m",           "--main",
        "--output", "--input", "--deps", "--where", "--interpreter"};
    return std::find(std::begin(kWithValue), std::end(kWithValue), word) != std::end(kWithValue);
}

// Where the "--" that ends the options stands, or the end.
std::size_t options_end(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--") {
            return i;
        }
        if (takes_next_word(arguments[i])) {
            ++i;
        }
    }
    return arguments.size();
}

// Applies one option; false, with the reason in options, when it is wrong.
bool apply(int code, const char* value, MkbasOptions& options) {
    switch (code) {
        case 'o':
            options.output = value;
            return true;
        case 't':
            options.target_only = true;
            return true;
        case 'k':
            options.keep = true;
            return true;
        case 'i':
            options.input = value;
            return true;
        case 'h':
            options.action = MkbasOptions::Action::kHelp;
            return true;
        case 'w':
            options.warnings.set_mode(common::WarningPolicy::kSilence);
            return true;
        case 'W':
            if (std::string refused = common::apply_warning_option(value, options.warnings);
                !refused.empty()) {
                options = usage_error(refused);
                return false;
            }
            return true;
        case 'I':
            options.include_folders.emplace_back(value);
            return true;
        case 'm':
            options.main = value;  // empty: none, so that editors may always pass it
            return true;
        case kDependencies:
            options.dependencies = value;
            return true;
        case kWhere:
            if (!read_line_number(value, options.where_line)) {
                options = usage_error("--where needs a BASIC line number, not '" +
                                      std::string(value) + "'");
                return false;
            }
            options.action = MkbasOptions::Action::kWhere;
            return true;
        case kRun:
            options.run = true;
            return true;
        case kInterpreter:
            options.interpreter = value;
            return true;
        case kVersion:
            options.action = MkbasOptions::Action::kVersion;
            return true;
        case kLsp:
            options.action = MkbasOptions::Action::kLanguageServer;
            return true;
        case kForce:
            options.force = true;
            return true;
    }
    return true;
}

// What only makes sense together, and values that may not be empty.
MkbasOptions checked(MkbasOptions options) {
    if (options.action == MkbasOptions::Action::kHelp ||
        options.action == MkbasOptions::Action::kVersion) {
        return options;
    }
    if (options.action == MkbasOptions::Action::kLanguageServer) {
        // The editor names the sources, one message at a time.
        if (!options.source.empty() || options.run || !options.main.empty()) {
            return usage_error("--lsp takes no source and no other action");
        }
        return options;
    }
    if (options.source.empty()) {
        return usage_error("no source named");
    }
    if (options.output == "-") {
        return usage_error("mkbas writes files; kirn -o - writes the BASIC to standard output");
    }
    if (options.action == MkbasOptions::Action::kWhere && options.run) {
        return usage_error("--where reads the map of a translation; it does not run one");
    }
    if (!options.run && (!options.input.empty() || !options.interpreter.empty() ||
                         !options.interpreter_options.empty())) {
        return usage_error(options.interpreter_options.empty()
                               ? "-i and --interpreter go with --run"
                               : "words after the source are for the interpreter, with --run");
    }
    return options;
}

}  // namespace

std::string_view mkbas_usage() {
    return kUsage;
}

std::string_view mkbas_help() {
    return kHelp;
}

std::string_view mkbas_version() {
    return "mkbas 2.0";
}

MkbasOptions parse_mkbas_command_line(const std::vector<std::string>& arguments) {
    const std::size_t end = options_end(arguments);
    // getopt works on the C form of the arguments and may reorder them.
    std::vector<std::string> words{"mkbas"};
    words.insert(words.end(), arguments.begin(),
                 arguments.begin() + static_cast<std::ptrdiff_t>(end));
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    MkbasOptions options;
    ::opterr = 0;  // the messages are ours
    ::optind = 0;  // 0 starts getopt afresh
    for (;;) {
        const int code =
            ::getopt_long(argc, argv.data(), kShortOptions, long_options().data(), nullptr);
        if (code == -1) {
            break;
        }
        if (code == ':') {
            return usage_error("option " +
                               common::option_as_written(::optopt, argv.data(), ::optind) +
                               " needs a value");
        }
        if (code == '?') {
            return usage_error("unknown option " +
                               common::option_as_written(::optopt, argv.data(), ::optind));
        }
        if (!apply(code, ::optarg, options)) {
            return options;
        }
    }
    std::vector<std::string> operands(argv.begin() + ::optind, argv.end() - 1);
    if (end < arguments.size()) {
        operands.insert(operands.end(), arguments.begin() + static_cast<std::ptrdiff_t>(end) + 1,
                        arguments.end());
    }
    const std::size_t before_end = static_cast<std::size_t>(argc - ::optind);
    if (before_end > 1) {
        return usage_error("one source at a time, not " + std::to_string(before_end));
    }
    if (!operands.empty()) {
        options.source = operands.front();
        options.interpreter_options.assign(operands.begin() + 1, operands.end());
        if (options.source.empty()) {
            return usage_error("the source name is empty");
        }
    }
    return checked(std::move(options));
}

}  // namespace chain
