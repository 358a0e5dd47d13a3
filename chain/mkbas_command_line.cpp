/*
 * Turns mkbas's argument words into one MkbasOptions, or into a refusal with its text. The shared
 * reader walks the words by the table of options and calls apply for an option, which stores its
 * value at once. The words that are not options are then divided into the source and the
 * interpreter's words, and checked looks at the combination as a whole. Rules about several
 * options belong in checked, not in apply, because apply cannot know what is still to come on the
 * line.
 */
#include "chain/mkbas_command_line.h"

#include <algorithm>
#include <charconv>

#include "common/command_line.h"
#include "common/command_line_files.h"
#include "common/standard_streams.h"

namespace chain {
namespace {

// Codes for options without a letter. They share the switch in apply with character codes such as
// 'o', so each value must differ from the other cases there. Those after kWhere count up from the
// first code left to the program itself.
enum MkbasOption : int {
    kDependencies = common::kDependenciesOption,
    kWhere = common::kFirstOwnOption,
    kRun,
    kInterpreter,
    kLsp,
    kDebug,
    kForce,
};

constexpr std::string_view kUsage =
    "mkbas [options] SOURCE\n"
    "       mkbas --run [-i INPUT] [options] SOURCE [-- INTERPRETER-OPTIONS]\n"
    "       mkbas --where N [-o OUTPUT] SOURCE\n"
    "       mkbas --lsp\n"
    "       mkbas --debug [--interpreter PROG] [-I FOLDER]";

using Takes = common::OptionSpec::Takes;

constexpr std::string_view kOperand = "source";  // as the usage calls it

// The order of --help.
constexpr common::OptionSpec kOptions[] = {
    {'o', 'o', "output", Takes::kValue, "FILE",
     "write the numbered BASIC to FILE as named ('-':\n"
     "standard output); the map goes beside a file"},
    {'t', 't', "target-only", Takes::kNothing, "", "number only the lines that a jump leads to"},
    common::kCrunchOptionSpec,
    common::kNumberOptionSpec,
    common::kTokenizeOptionSpec,
    {common::kKeepNumbersOption, '\0', "keep-numbers", Takes::kFileName, "MAP",
     "give the lines of an imported program their old\n"
     "numbers, read from bas2p's map MAP (default: the\n"
     "source's .IMAP, where bas2p wrote it)"},
    {common::kNoKeepNumbersOption, '\0', "no-keep-numbers", Takes::kNothing, "",
     "number an imported program anew, as any other"},
    {'k', 'k', "keep", Takes::kNothing, "",
     "keep the structured source that wode makes, as NAME.P"},
    {kForce, '\0', "force", Takes::kNothing, "",
     "replace a file of an output's name that this source\n"
     "did not make (its map says which files it made)"},
    {'I', 'I', "", Takes::kValue, "FOLDER", "also look for include files and libraries in FOLDER"},
    {'m', 'm', "main", Takes::kValue, "PROGRAM",
     "for a library or include file: build PROGRAM, which\n"
     "reads it (default, or empty: the program whose\n"
     "last build read it)"},
    common::kNoWarningsOption,
    common::kWarningsAsErrorsOption,
    {kDependencies, '\0', "deps", Takes::kFileName, "FILE",
     "write a make rule: the output and every file read"},
    {kRun, '\0', "run", Takes::kNothing, "",
     "run the program on the interpreter after translating"},
    {'i', 'i', "input", Takes::kValue, "FILE", "with --run: the program's keyboard input"},
    {kInterpreter, '\0', "interpreter", Takes::kValue, "PROG",
     "with --run: the interpreter (default: $MKBAS_INTERPRETER,\n"
     "else pcbasic); words after '--' are handed to it"},
    {kWhere, '\0', "where", Takes::kValue, "N",
     "show the source line of BASIC line N, from the map"},
    {kLsp, '\0', "lsp", Takes::kNothing, "",
     "serve editors as a language server on standard input\n"
     "and output; no file is written"},
    {kDebug, '\0', "debug", Takes::kNothing, "",
     "serve editors as a debug adapter on standard input\n"
     "and output: run a program on the interpreter by its\n"
     "source lines"},
};

constexpr std::string_view kSummary =
    "Makes numbered BASIC from a macro source (NAME.M, through wode and kirn)\n"
    "or a structured source (NAME.P, through kirn), and writes NAME.BAS and the\n"
    "map NAME.MAP of where each of its lines came from beside the source. A file\n"
    "of those names that the map does not list as made from this source is never\n"
    "replaced: mkbas refuses (status 1) unless --force is given.\n"
    "Without an extension, SOURCE means SOURCE.M when it exists, else SOURCE.P;\n"
    "'-' reads standard input and writes the BASIC to standard output.\n"
    "Given a library (.ML) or an include file, mkbas builds the program that reads\n"
    "it, known from the record that each build leaves beside its program\n"
    "(.FILE.mkbas-build).\n";

constexpr std::string_view kNotes =
    "Quiet on success. Diagnostics go to standard error as FILE:LINE: error: TEXT;\n"
    "an interpreter error is shown as FILE:LINE: runtime error: TEXT (BASIC line N).\n"
    "Exit status: 0 done, 1 errors in the source or a refused name, 2 a wrong command\n"
    "line or a failure of the file system, 3 a runtime error, 127 the interpreter\n"
    "could not be run.\n";

// Starts from fresh options, so nothing that was parsed before the refusal reaches the caller
// along with it.
MkbasOptions usage_error(std::string text) {
    MkbasOptions options;
    options.command_line = common::CommandLineAction::wrong(std::move(text));
    return options;
}

// The whole text must be a number: "40" gives 40, while "40x" stops at the x and is refused, as
// are an empty text, "+40" and a value too large for an int. "-5" does parse and is refused by the
// last test. number may have been written even when the result is false, so use it only after
// true.
bool read_line_number(std::string_view text, int& number) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, number);
    return result.ec == std::errc() && result.ptr == end && number >= 0;
}

// Applies one option: "" when taken, else what is wrong.
std::string apply(const common::OptionSpec& option, const std::string& value,
                  MkbasOptions& options) {
    // The shared shipping options come first. A result that holds a string, even an empty one,
    // means that the option was dealt with there; only no result at all lets the switch below see
    // it.
    if (std::optional<std::string> shipping =
            common::apply_shipping_option(option, value, options.shipping)) {
        return *shipping;
    }
    switch (option.code) {
        case 'o':
            options.output = value;
            return "";
        case common::kNoKeepNumbersOption:
            options.shipping.keeps_no_numbers = true;
            return "";
        case 't':
            options.target_only = true;
            return "";
        case 'k':
            options.keep = true;
            return "";
        case 'i':
            options.input = value;
            return "";
        case 'w':
        case 'W':
            return common::apply_warning_option(option.letter, value, options.warnings);
        case 'I':
            // Folders add up in the order they are applied, whereas a single value such as that of
            // -o is replaced when applied again.
            options.include_folders.push_back(value);
            return "";
        case 'm':
            options.main = value;  // empty: none, so that editors may always pass it
            return "";
        case kDependencies:
            options.dependencies = value;
            return "";
        case kWhere:
            if (!read_line_number(value, options.where_line)) {
                return "--where needs a BASIC line number, not '" + value + "'";
            }
            // The action is one field, so the last of --where, --lsp and --debug to be applied
            // stays. --run is a flag of its own, which lets checked see it next to an action.
            options.action = MkbasOptions::Action::kWhere;
            return "";
        case kRun:
            options.run = true;
            return "";
        case kInterpreter:
            options.interpreter = value;
            return "";
        case kLsp:
            options.action = MkbasOptions::Action::kLanguageServer;
            return "";
        case kDebug:
            options.action = MkbasOptions::Action::kDebugAdapter;
            return "";
        case kForce:
            options.force = true;
            return "";
    }
    return "";
}

// What standard input as the source, or standard output as the output,
// does not go with: "" when nothing.
std::string standard_stream_refusal(const MkbasOptions& options) {
    const bool from_input = common::StandardStreams::names_a_stream(options.source);
    if (from_input && options.keep) {
        return "-k keeps the structured source beside the source, and standard input has none";
    }
    if (from_input && !options.main.empty()) {
        return "-m names the program of a library or an include file, not of standard input";
    }
    // Standard input is translated to standard output, as by the other programs.
    const std::string output =
        options.output.empty() && from_input ? options.source : options.output;
    // With source "-" and no -o, the output is "-" too and the tests below apply, so "--run -" is
    // refused. With "-o OUT.BAS" the output is a file and the function ends here.
    if (!common::StandardStreams::names_a_stream(output)) {
        return "";
    }
    if (options.run) {
        return "--run runs the BASIC from a file: name one with -o";
    }
    if (options.action == MkbasOptions::Action::kWhere) {
        return "--where reads the map beside the BASIC, and standard output has none";
    }
    return common::standard_output_clash(output, "", options.dependencies);
}

// What only makes sense together, and values that may not be empty.
MkbasOptions checked(MkbasOptions options) {
    // The editor modes come first because they have no source, which the next test would refuse.
    if (options.action == MkbasOptions::Action::kLanguageServer) {
        // The editor names the sources, one message at a time.
        if (!options.source.empty() || options.run || !options.main.empty()) {
            return usage_error("--lsp takes no source and no other action");
        }
        return options;
    }
    if (options.action == MkbasOptions::Action::kDebugAdapter) {
        // The editor names the program in its launch request.
        if (!options.source.empty() || options.run || !options.main.empty()) {
            return usage_error("--debug takes no source and no other action");
        }
        // Returning here also skips the later rule that ties --interpreter to --run, so "--debug
        // --interpreter PROG" is accepted.
        return options;
    }
    // Everything below may count on a source that is not empty.
    if (options.source.empty()) {
        return usage_error(common::one_operand_refusal(0, "", kOperand));
    }
    if (std::string wrong = standard_stream_refusal(options); !wrong.empty()) {
        return usage_error(std::move(wrong));
    }
    if (options.action == MkbasOptions::Action::kWhere && options.run) {
        return usage_error("--where reads the map of a translation; it does not run one");
    }
    if (std::string wrong = common::output_form_refusal(options.target_only, options.shipping);
        !wrong.empty()) {
        return usage_error(std::move(wrong));
    }
    if (options.run && options.target_only) {
        // Lines without numbers are direct statements to the interpreter,
        // which then loads no program.
        return usage_error(
            "-t leaves lines unnumbered, which the interpreter cannot run; "
            "it does not go with --run");
    }
    // Without --run these values would have no effect, so they are refused rather than dropped.
    // For "mkbas A.P -- -q" the interpreter's words are {"-q"}, which selects the second text;
    // that text is also used when -i is given as well.
    if (!options.run && (!options.input.empty() || !options.interpreter.empty() ||
                         !options.interpreter_options.empty())) {
        return usage_error(options.interpreter_options.empty()
                               ? "-i and --interpreter go with --run"
                               : "words after the source are for the interpreter, with --run");
    }
    if (options.run && options.dependencies == common::StandardStreams::kName) {
        // The program's output goes there; a rule among it is lost to make.
        return usage_error(
            "--deps and the program that --run runs cannot both use standard output");
    }
    return options;
}

}  // namespace

const common::CommandLineSyntax& mkbas_syntax() {
    // Static, so the returned reference stays valid for the whole run of the program.
    static constexpr common::CommandLineSyntax kSyntax = {
        "mkbas",     kUsage,   kSummary, kNotes,
        "mkbas 2.0", kOptions, 26,       common::kKirn | common::kWode};
    return kSyntax;
}

MkbasOptions parse_mkbas_command_line(const std::vector<std::string>& arguments) {
    MkbasOptions options;
    // The callback writes into options while the words are being read; a text that it returns
    // tells the reader what is wrong with the option.
    const common::CommandLineWords words = common::read_command_line(
        arguments, mkbas_syntax(),
        [&options](const common::OptionSpec& option, const std::string& value) {
            return apply(option, value, options);
        });
    // Any action but kRun is handed on before checked runs, whose refusal of a missing source
    // would otherwise take its place.
    if (words.action.kind != common::CommandLineAction::Kind::kRun) {
        options.command_line = words.action;
        return options;
    }
    // Counts only the words before "--": "A.P B.P" is refused, while "A.P -- B.P" passes and hands
    // B.P to the interpreter.
    if (words.operands.size() > 1) {
        return usage_error(
            common::one_operand_refusal(words.operands.size(), words.operands.front(), kOperand));
    }
    // After "--" comes the source, when not named before, then what is
    // handed to the interpreter.
    std::vector<std::string> operands = words.operands;
    // Joined in this order, the first word is the source wherever it stood: "A.P -- -q" and "--
    // A.P -q" both give source A.P and interpreter words {"-q"}.
    operands.insert(operands.end(), words.after_options.begin(), words.after_options.end());
    if (!operands.empty()) {
        options.source = operands.front();
        options.interpreter_options.assign(operands.begin() + 1, operands.end());
        // A source given as an empty word is refused here, while it can still be told from no
        // source at all: checked sees only an empty string, which it reports as zero operands and
        // which --lsp and --debug accept.
        if (options.source.empty()) {
            return usage_error(common::one_operand_refusal(1, "", kOperand));
        }
    }
    return checked(std::move(options));
}

}  // namespace chain
