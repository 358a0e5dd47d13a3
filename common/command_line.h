#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/diagnostic_engine.h"
#include "common/exit_status.h"

namespace common {

// One option of a program's table: how it is written, what it takes, and
// its line in --help. The table is the one list of what a program takes:
// the parser, --help and the manual page's test all read it.
struct OptionSpec {
    enum class Takes {
        kNothing,
        kValue,     // any text, empty too
        kFileName,  // a name that may not be empty
    };

    int code;               // what the program's handler is told; the letter when there is one
    char letter;            // '\0': a long option only
    std::string_view name;  // "": a short option only
    Takes takes;
    std::string_view value;       // the value in the help ("FILE")
    std::string_view help;        // the description; '\n' between its lines
    std::string_view shown = {};  // the help's left column, when not made from the above
};

// -w and -Werror, as every program lists them.
inline constexpr OptionSpec kNoWarningsOption = {
    'w', 'w', "", OptionSpec::Takes::kNothing, "", "no warnings", ""};
// -Werror, -WNAME and -Wno-NAME are one option: -W and its value.
inline constexpr std::string_view kWarningOptionsShown = "-Werror\n-Wno-NAME, -WNAME";
inline constexpr std::string_view kWarningOptionsHelp =
    "warnings are errors\nthe warning NAME off, or on again (names: see the manual)";
inline constexpr OptionSpec kWarningsAsErrorsOption = {
    'W', 'W', "", OptionSpec::Takes::kValue, "", kWarningOptionsHelp, kWarningOptionsShown};

// The end of kirn's and wode's --help.
inline constexpr std::string_view kSourceToolNotes =
    "INPUT '-' reads standard input. Diagnostics go to standard error as\n"
    "FILE:LINE: error: TEXT. Exit status: 0 done, 1 errors in the source,\n"
    "2 a wrong command line or a failure of the file system.\n";

// Codes of long-only options, above every letter: those that kirn and wode
// share, then each program's own.
inline constexpr int kMapOption = 256;
inline constexpr int kDependenciesOption = 257;
inline constexpr int kCrunchOption = 258;
inline constexpr int kNumberOption = 259;
inline constexpr int kTokenizeOption = 260;
inline constexpr int kKeepNumbersOption = 261;
inline constexpr int kNoKeepNumbersOption = 262;
inline constexpr int kFirstOwnOption = 263;

// A program's command line: its table and the texts around it.
struct CommandLineSyntax {
    std::string_view program;  // "kirn"
    std::string_view usage;    // the line (or lines) after "usage: "
    std::string_view summary;  // --help before the options
    std::string_view notes;    // --help after the options
    std::string_view version;  // the line --version prints
    std::span<const OptionSpec> options;
    int help_column;  // where the descriptions begin in --help
    // The programs whose warnings -WNAME and -Wno-NAME may name (a
    // ProgramSet): those the program gives.
    unsigned warnings;
};

// --number N[,S]: the BASIC number of the first line and the step to each
// next one.
struct LineNumbers {
    int start = 1;
    int step = 1;
};
inline constexpr std::string_view kNumberOptionValue = "N[,S]";
inline constexpr std::string_view kNumberOptionHelp =
    "number the BASIC lines N, N+S, N+2S, ...\n(default 1,1)";
// Reads the value of --number: "" when it reads, else what is wrong.
std::string read_line_numbers(std::string_view value, LineNumbers& numbers);

// How kirn and mkbas shape the program that ships, alike in both.
struct ShippingForm {
    bool crunch = false;    // a release build
    LineNumbers numbers;    // --number
    bool numbered = false;  // --number was given
    bool tokenize = false;  // the tokenized file in place of the text
    // --keep-numbers MAP: bas2p's map of the import whose old numbers the
    // lines keep; "" for none.
    std::string kept_numbers;
    // mkbas --no-keep-numbers: not even those of the map beside the source.
    bool keeps_no_numbers = false;
};
inline constexpr OptionSpec kCrunchOptionSpec = {
    kCrunchOption,
    '\0',
    "crunch",
    OptionSpec::Takes::kNothing,
    "",
    "a release build: drop comments, join lines (a comment\nthat begins '! stays)"};
inline constexpr OptionSpec kNumberOptionSpec = {kNumberOption,      '\0',
                                                 "number",           OptionSpec::Takes::kValue,
                                                 kNumberOptionValue, kNumberOptionHelp};
inline constexpr OptionSpec kTokenizeOptionSpec = {
    kTokenizeOption,
    '\0',
    "tokenize",
    OptionSpec::Takes::kNothing,
    "",
    "write the interpreter's tokenized program file in\nplace of the text"};
inline constexpr OptionSpec kKeepNumbersOptionSpec = {
    kKeepNumbersOption, '\0', "keep-numbers", OptionSpec::Takes::kFileName, "MAP",
    // The option is wider than the left column: its text starts below it.
    "\ngive the lines of an imported program their old\n"
    "numbers, read from bas2p's map MAP"};
// Applies --crunch, --number, --tokenize or --keep-numbers to form: "" when taken, else
// what is wrong; nothing when the option is another one.
std::optional<std::string> apply_shipping_option(const OptionSpec& option, const std::string& value,
                                                 ShippingForm& form);

// What a command line asks for besides the settings of a run.
struct CommandLineAction {
    enum class Kind { kRun, kHelp, kVersion, kUsageError };

    Kind kind = Kind::kRun;
    std::string usage_error;  // what was wrong, for kUsageError

    static CommandLineAction wrong(std::string message) {
        return {Kind::kUsageError, std::move(message)};
    }
};

// The words of a command line once its options are read.
struct CommandLineWords {
    CommandLineAction action;
    std::vector<std::string> operands;       // in order, before a "--"
    std::vector<std::string> after_options;  // after the "--" that ends the options
};

// Applies one option of the table with its value ("" for a flag): "" when
// it is taken, else what is wrong with it.
using OptionHandler = std::function<std::string(const OptionSpec&, const std::string& value)>;

// Reads the arguments after the program name as GNU tools take them:
// options before and after the operands, -o FILE, -oFILE, --output=FILE,
// a unique prefix of a long name, "-" as an operand, "--" ending the
// options. --help and --version end the reading; so does the first wrong
// option.
CommandLineWords read_command_line(const std::vector<std::string>& arguments,
                                   const CommandLineSyntax& syntax, const OptionHandler& apply);

// What is wrong with the operands of a program that takes one, which it
// calls noun ("input file"): given how many there are and the first (""
// when none); "" when there is one and it names something.
std::string one_operand_refusal(std::size_t count, const std::string& first, std::string_view noun);

// What the command line of a program that reads one file asks for: the
// words' action, with input set from the one operand (before or after
// "--"), or what is wrong with the operands.
CommandLineAction single_input_action(const CommandLineWords& words, std::string& input);

// -w and -W: how warnings are handled. "" when taken, else what is wrong.
std::string apply_warning_option(char letter, std::string_view value, WarningPolicy& warnings);

// The whole text of --help: the usage, the summary, a line for each option
// of the table (and of every program's), the notes.
std::string help_text(const CommandLineSyntax& syntax);

// A wrong command line, as every program reports it: one line
// "PROGRAM: error: MESSAGE" and where to read more. Status 2.
ExitStatus report_usage_error(std::ostream& errors, std::string_view program,
                              std::string_view message);

// Help, version and a wrong command line, answered the same by every
// program: help and version on output (status 0, or 2 with a message when
// output cannot be written), a usage error on errors (status 2). Nothing
// for a run.
std::optional<ExitStatus> answer_without_run(const CommandLineAction& action,
                                             const CommandLineSyntax& syntax, std::ostream& output,
                                             std::ostream& errors);

// What kirn's and wode's command lines ask for.
struct CommandLineOptions {
    CommandLineAction action;

    std::string input;   // "-" for standard input
    std::string output;  // "-" for standard output; empty: from the input
    WarningPolicy warnings = WarningPolicy::kReport;
    std::optional<int> max_line;               // --max-line; none: the dialect's longest line
    std::vector<std::string> include_folders;  // -I, in order
    bool target_only = false;
    ShippingForm shipping;  // kirn's --crunch, --number and --tokenize
    bool listing = false;
    std::string map;           // --map: where each output line came from
    std::string dependencies;  // --deps: a make rule of the files read
};

// What is wrong with the way kirn and mkbas are asked to number and write
// the program: "" when nothing.
std::string output_form_refusal(bool target_only, const ShippingForm& form);

// Applies an option that kirn and wode share (-o, -I, -w, -W, --map,
// --deps) to options. "" when taken, else what is wrong.
std::string apply_shared_option(const OptionSpec& option, const std::string& value,
                                CommandLineOptions& options);

// Reads the command line of kirn or wode: its options through apply, and
// one input file.
using FileToolOptionHandler = std::function<std::string(
    const OptionSpec& option, const std::string& value, CommandLineOptions& options)>;
CommandLineOptions parse_command_line(const std::vector<std::string>& arguments,
                                      const CommandLineSyntax& syntax,
                                      const FileToolOptionHandler& apply = apply_shared_option);

}  // namespace common
