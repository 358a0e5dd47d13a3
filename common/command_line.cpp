/*
 * Turns argument words into options and operands with getopt_long, driven by a program's option
 * table plus the help and version rows that every program shares. From that table come getopt's
 * short and long forms, the wording of messages and the text of --help. Each option read goes to a
 * handler that stores it and answers with an empty string, or with a message that ends the
 * reading. Results carry an action, which callers check before they use the operands or settings.
 * The reader sets getopt's global state, so two readings must not run at the same time.
 */
#include "common/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ostream>

#include "common/dialect.h"
#include "common/warnings.h"

namespace common {
namespace {

constexpr int kVersionOption = 1000;  // a code no table uses

// -h, --help and --version: every program takes them, the same way.
constexpr OptionSpec kEveryProgram[] = {
    {'h', 'h', "help", OptionSpec::Takes::kNothing, "", "show this help and exit"},
    {kVersionOption, '\0', "version", OptionSpec::Takes::kNothing, "", "show the version and exit"},
};

// The program's table and every program's, in the order of --help.
std::vector<OptionSpec> whole_table(const CommandLineSyntax& syntax) {
    std::vector<OptionSpec> table(syntax.options.begin(), syntax.options.end());
    table.insert(table.end(), std::begin(kEveryProgram), std::end(kEveryProgram));
    return table;
}

// Builds getopt's short option string. A letter that takes a value is followed by ':', so 'W'
// gives "W:" and -Werror arrives as code 'W' with the value "error".
std::string short_options(const std::vector<OptionSpec>& table) {
    // '-' hands over operands in order, so that those after "--" stay
    // apart; ':' reports a missing value as such.
    std::string letters = "-:";
    for (const OptionSpec& option : table) {
        if (option.letter != '\0') {
            letters += option.letter;
            if (option.takes != OptionSpec::Takes::kNothing) {
                letters += ':';
            }
        }
    }
    return letters;
}

std::vector<option> long_options(const std::vector<OptionSpec>& table,
                                 std::vector<std::string>& names) {
    // The names are copied because getopt needs zero-terminated strings, which a string_view does
    // not promise. All copies are made before any c_str() is taken below: a growing vector moves
    // its strings, and the pointers to short ones would dangle. The caller must keep names alive
    // and unchanged as long as it uses the returned rows.
    names.clear();
    for (const OptionSpec& row : table) {
        names.emplace_back(row.name);
    }
    std::vector<option> longs;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!table[i].name.empty()) {
            const int argument =
                table[i].takes == OptionSpec::Takes::kNothing ? no_argument : required_argument;
            longs.push_back({names[i].c_str(), argument, nullptr, table[i].code});
        }
    }
    // getopt_long finds the end of the table by this row of zeros.
    longs.push_back({nullptr, 0, nullptr, 0});
    return longs;
}

// The pointer leads into the table, so it holds only while the table lives and does not grow.
const OptionSpec* find_option(const std::vector<OptionSpec>& table, int code) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [code](const OptionSpec& row) { return row.code == code; });
    return found == table.end() ? nullptr : &*found;
}

// The option as the user wrote it, for a message about it, from getopt's
// code for it (0 for an unknown long one). getopt gives a long option its
// letter too, and stays on a word of several letters until its last, so
// the word just passed is the option only where it names one of that code.
std::string option_as_written(const std::vector<OptionSpec>& table, int code, char* const* argv,
                              int index) {
    const std::string_view passed = index > 0 ? argv[index - 1] : "";
    // For "--output=x" the '=' is at 8, so 6 characters from position 2 give "output". Without '='
    // the count stays huge and substr takes the rest of the word.
    const std::string_view long_name =
        passed.substr(0, 2) == "--" ? passed.substr(2, passed.find('=') - 2) : "";
    // A prefix is enough to match, since getopt accepts shortened long names: "--out" still counts
    // as the option whose name is "output". With code 0 there is no row to compare with, and any
    // long word is taken as written.
    const bool names_it =
        !long_name.empty() &&
        (code == 0 || std::any_of(table.begin(), table.end(), [&](const OptionSpec& option) {
             return option.code == code && option.name.substr(0, long_name.size()) == long_name;
         }));
    if (names_it) {
        return "--" + std::string(long_name);
    }
    // A plain letter is shown as "-x". Codes from 128 up belong to long-only options and have no
    // letter, so the whole word stands in for them.
    return code > 0 && code < 128 ? std::string("-") + static_cast<char>(code)
                                  : std::string(passed);
}

// The long names that a word such as "--ma" may stand for, when it may
// stand for more than one: "--map, --max-line"; else "".
std::string long_names_beginning(const std::vector<OptionSpec>& table, const std::string& written) {
    // A short option, or a bare "--", holds no prefix to look up.
    if (written.size() <= 2 || written.compare(0, 2, "--") != 0) {
        return "";
    }
    const std::string_view prefix = std::string_view(written).substr(2);
    std::string names;
    int count = 0;
    for (const OptionSpec& option : table) {
        if (!option.name.empty() && option.name.substr(0, prefix.size()) == prefix) {
            // The count is tested before it rises, so the first name gets "--" and each later one
            // ", --".
            names += (count++ == 0 ? "--" : ", --") + std::string(option.name);
        }
    }
    return count > 1 ? names : "";
}

// The option's name in a message about its value: the long one where
// there is one, as the help lists it.
std::string option_name(const OptionSpec& option) {
    return option.name.empty() ? std::string("-") + option.letter : "--" + std::string(option.name);
}

// Builds "-o, --output=FILE" when there are both forms. Without a letter, four spaces stand before
// "--", the width of "-o, ", so that long names line up. A short option alone separates its value
// with a space, and a row with its own shown text bypasses all this.
std::string left_column(const OptionSpec& option) {
    if (!option.shown.empty()) {
        return std::string(option.shown);
    }
    std::string column = option.letter != '\0' ? std::string("-") + option.letter : "  ";
    if (option.name.empty()) {
        return option.value.empty() ? column : column + " " + std::string(option.value);
    }
    column += option.letter != '\0' ? ", --" : "  --";
    column += option.name;
    return option.value.empty() ? column : column + "=" + std::string(option.value);
}

}  // namespace

CommandLineWords read_command_line(const std::vector<std::string>& arguments,
                                   const CommandLineSyntax& syntax, const OptionHandler& apply) {
    // getopt works on the C form of the arguments.
    std::vector<std::string> words;
    // getopt skips the first word as the program's name, so the real arguments must start at 1.
    words.emplace_back(syntax.program);
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of words, which must not grow or change size from here
    // on.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());
    const std::vector<OptionSpec> table = whole_table(syntax);
    const std::string letters = short_options(table);
    std::vector<std::string> names;
    const std::vector<option> longs = long_options(table, names);

    CommandLineWords read;
    // Returns a copy of what was read so far with the action set to the error. Operands met before
    // the wrong option are still in it.
    const auto wrong = [&read](std::string message) {
        read.action = CommandLineAction::wrong(std::move(message));
        return read;
    };
    ::opterr = 0;  // the messages are ours
    ::optind = 0;  // 0 starts getopt afresh, so that a process may read twice
    for (;;) {
        const int code = ::getopt_long(argc, argv.data(), letters.c_str(), longs.data(), nullptr);
        if (code == -1) {
            break;
        }
        // Because the letters begin with '-', getopt returns 1 for an operand and leaves the word
        // in optarg.
        if (code == 1) {
            read.operands.emplace_back(::optarg);
            continue;
        }
        // Here optopt holds the code of the option whose value is missing, and optind is already
        // past its word.
        if (code == ':') {
            return wrong("option " + option_as_written(table, ::optopt, argv.data(), ::optind) +
                         " needs a value");
        }
        if (code == '?' && ::optopt != 0 && find_option(table, ::optopt) != nullptr) {
            // getopt's answer to "--help=x": a known option given a value.
            return wrong("option " + option_as_written(table, ::optopt, argv.data(), ::optind) +
                         " takes no value");
        }
        // A '?' that gets this far is an unknown letter, an unknown long name or a prefix that
        // fits several names. The lookup below tells the last case from the others by collecting
        // the names that begin with the word.
        const OptionSpec* option = code == '?' ? nullptr : find_option(table, code);
        if (option == nullptr) {
            const std::string written = option_as_written(table, ::optopt, argv.data(), ::optind);
            const std::string meant = long_names_beginning(table, written);
            return wrong(meant.empty() ? "unknown option " + written
                                       : "option " + written + " is ambiguous: " + meant);
        }
        // Help ends the reading at once, so a wrong option after it goes unnoticed, while one
        // before it has already been reported.
        if (option->code == 'h') {
            read.action.kind = CommandLineAction::Kind::kHelp;
            return read;
        }
        if (option->code == kVersionOption) {
            read.action.kind = CommandLineAction::Kind::kVersion;
            return read;
        }
        // For a flag optarg is null, and the handler gets an empty string instead.
        const std::string value = ::optarg != nullptr ? ::optarg : "";
        // getopt accepts "--map=" as an option with a value, so an empty file name has to be
        // caught here.
        if (option->takes == OptionSpec::Takes::kFileName && value.empty()) {
            return wrong("option " + option_name(*option) + " needs a file name");
        }
        // The value of -W is checked against the warnings of this program before the handler sees
        // it, so a handler need not know which program it serves.
        if (option->code == kWarningsAsErrorsOption.code &&
            !names_a_warning_given(value, syntax.warnings)) {
            return wrong(unknown_warning_option(value));
        }
        if (std::string message = apply(*option, value); !message.empty()) {
            return wrong(std::move(message));
        }
    }
    // At the end optind stands just past a "--", or at argc when there was none, which leaves this
    // list empty. With the words "kirn a -- b" it is 3 and the list holds "b". The last element of
    // argv is the closing null and is left out.
    read.after_options.assign(argv.begin() + ::optind, argv.end() - 1);
    return read;
}

// The action is looked at first, so --help works without an input file and a wrong option is
// reported before a wrong number of operands. When the operands are refused, input keeps its old
// value.
CommandLineAction single_input_action(const CommandLineWords& words, std::string& input) {
    if (words.action.kind != CommandLineAction::Kind::kRun) {
        return words.action;
    }
    std::vector<std::string> inputs = words.operands;
    inputs.insert(inputs.end(), words.after_options.begin(), words.after_options.end());
    const std::string first = inputs.empty() ? "" : inputs.front();
    if (std::string wrong = one_operand_refusal(inputs.size(), first, "input file");
        !wrong.empty()) {
        return CommandLineAction::wrong(std::move(wrong));
    }
    input = first;
    return words.action;
}

std::string one_operand_refusal(std::size_t count, const std::string& first,
                                std::string_view noun) {
    const std::string name(noun);
    if (count == 0) {
        return "no " + name;
    }
    if (count > 1) {
        return "one " + name + " at a time, not " + std::to_string(count);
    }
    // An empty word on the command line still counts as an operand, so it needs a message of its
    // own.
    return first.empty() ? "the " + name + " name is empty" : "";
}

// "100,10" gives start 100 and step 10; "100" leaves the step at 1. "10," is refused because
// nothing follows the comma, and "10,5,2" because the second number does not reach the end of the
// text. The caller's numbers change only when both parts read.
std::string read_line_numbers(std::string_view value, LineNumbers& numbers) {
    const long highest = gw_basic().limits.highest_line_number;
    const auto number_from = [&](std::string_view text, int& number) {
        const char* end = text.data() + text.size();
        const auto result = std::from_chars(text.data(), end, number);
        // from_chars stops at the first character that is no digit, so the end check is what
        // refuses "10x". A number too large for int comes back as an error code, not as a wrapped
        // value.
        return result.ec == std::errc() && result.ptr == end && number > 0 && number <= highest;
    };
    const std::size_t comma = value.find(',');
    LineNumbers read;
    if (!number_from(value.substr(0, comma), read.start) ||
        (comma != std::string_view::npos && !number_from(value.substr(comma + 1), read.step))) {
        return "--number needs N or N,S (the first line number and the step), each from 1 to " +
               std::to_string(highest) + ", not '" + std::string(value) + "'";
    }
    numbers = read;
    return "";
}

// There are three answers: no value means the option is not one of these and the caller may try
// elsewhere, an empty string means it was taken, and other text is the refusal. Testing only for
// an empty string would mix up the first two.
std::optional<std::string> apply_shipping_option(const OptionSpec& option, const std::string& value,
                                                 ShippingForm& form) {
    switch (option.code) {
        case kCrunchOption:
            form.crunch = true;
            return "";
        case kNumberOption:
            form.numbered = true;
            // The numbered flag is set even when the value is refused; the message returned here
            // is what stops the run.
            return read_line_numbers(value, form.numbers);
        case kKeepNumbersOption:
            form.kept_numbers = value;
            return "";
        case kTokenizeOption:
            form.tokenize = true;
            return "";
        // --no-keep-numbers ends up here too, so its program has to handle it itself.
        default:
            return std::nullopt;
    }
}

std::string apply_warning_option(char letter, std::string_view value, WarningPolicy& warnings) {
    if (letter == 'w') {
        warnings.set_mode(WarningPolicy::kSilence);
        return "";
    }
    return apply_warning_option(value, warnings);  // -Werror, -WNAME, -Wno-NAME
}

// A repeated -o, --map or --deps replaces the earlier name, while each -I adds a folder after the
// ones before it.
std::string apply_shared_option(const OptionSpec& option, const std::string& value,
                                CommandLineOptions& options) {
    switch (option.code) {
        case 'o':
            options.output = value;
            return "";
        case 'I':
            options.include_folders.push_back(value);
            return "";
        case 'w':
        case 'W':
            return apply_warning_option(option.letter, value, options.warnings);
        case kMapOption:
            options.map = value;
            return "";
        case kDependenciesOption:
            options.dependencies = value;
            return "";
        default:
            // An option can be in a program's table and still arrive here. A program with options
            // of its own must handle them before it passes the rest on, or they are refused as
            // unknown.
            return "unknown option " + option_name(option);
    }
}

CommandLineOptions parse_command_line(const std::vector<std::string>& arguments,
                                      const CommandLineSyntax& syntax,
                                      const FileToolOptionHandler& apply) {
    CommandLineOptions options;
    const CommandLineWords words = read_command_line(
        arguments, syntax, [&](const OptionSpec& option, const std::string& value) {
            return apply(option, value, options);
        });
    options.action = single_input_action(words, options.input);
    return options;
}

// These conflicts depend on pairs of options that may come in either order, so they can be judged
// only once the whole command line is read.
std::string output_form_refusal(bool target_only, const ShippingForm& form) {
    if (form.numbered && !form.kept_numbers.empty()) {
        return "--number and --keep-numbers each choose the line numbers; give one of them";
    }
    if (form.keeps_no_numbers && !form.kept_numbers.empty()) {
        return "--keep-numbers and --no-keep-numbers contradict each other";
    }
    if (target_only && form.tokenize) {
        // A tokenized file holds a number for every line.
        return "-t leaves lines unnumbered, which a tokenized file cannot hold; "
               "it does not go with --tokenize";
    }
    return "";
}

namespace {

// Splits at each '\n' and always yields at least one line: empty text gives one empty line, and
// "a\n" gives "a" and an empty one. The views lead into the caller's text, which must outlive
// them.
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    lines.push_back(text);
    return lines;
}

}  // namespace

std::string help_text(const CommandLineSyntax& syntax) {
    std::string text = "usage: " + std::string(syntax.usage) + "\n\n" + std::string(syntax.summary);
    text += '\n';
    const std::size_t column = static_cast<std::size_t>(syntax.help_column);
    for (const OptionSpec& option : whole_table(syntax)) {
        // Either column may run over several lines, side by side.
        const std::string left = left_column(option);
        // The views lead into left, so it has to be a named string and not a temporary.
        const std::vector<std::string_view> lefts = lines_of(left);
        const std::vector<std::string_view> helps = lines_of(option.help);
        // The longer column sets the number of rows. A row past the end of the left column starts
        // as plain spaces up to the description column.
        for (std::size_t row = 0; row < std::max(lefts.size(), helps.size()); ++row) {
            std::string line(column, ' ');
            if (row < lefts.size()) {
                line = "  " + std::string(lefts[row]);
                // Pads up to the description column, but with at least one space. With a column of
                // 24, a left part of 30 characters including its indent becomes 31, and the
                // description follows directly.
                line.resize(std::max(column, line.size() + 1), ' ');
            }
            line += row < helps.size() ? helps[row] : "";
            // On a row of spaces alone find_last_not_of gives npos, and npos + 1 wraps to 0, so
            // the whole row is erased.
            line.erase(line.find_last_not_of(' ') + 1);  // a row without help
            text += line + '\n';
        }
    }
    return text + '\n' + std::string(syntax.notes);
}

ExitStatus report_usage_error(std::ostream& errors, std::string_view program,
                              std::string_view message) {
    errors << program << ": error: " << message << '\n'
           << "Try '" << program << " --help' for more information." << std::endl;
    return ExitStatus::kWrongCommandLine;
}

// No value tells the caller to go on with the run; any status is final, and the answer has already
// been written.
std::optional<ExitStatus> answer_without_run(const CommandLineAction& action,
                                             const CommandLineSyntax& syntax, std::ostream& output,
                                             std::ostream& errors) {
    switch (action.kind) {
        case CommandLineAction::Kind::kRun:
            return std::nullopt;
        case CommandLineAction::Kind::kUsageError:
            return report_usage_error(errors, syntax.program, action.usage_error);
        case CommandLineAction::Kind::kHelp:
            // Cleared so that the message below cannot name an error left over from an earlier
            // call.
            errno = 0;
            output << help_text(syntax);
            break;
        case CommandLineAction::Kind::kVersion:
            errno = 0;
            output << syntax.version << '\n';
            break;
    }
    // Text may still sit in the stream's buffer, so only a flush shows whether it could be
    // written. The test also catches a failure of the insertions above, since the stream keeps its
    // failed state.
    if (output.flush()) {
        return ExitStatus::kDone;
    }
    // A help that did not arrive is a failure, as a run's output would be.
    errors << syntax.program
           << ": standard output: " << (errno != 0 ? std::strerror(errno) : "cannot be written")
           << std::endl;
    return ExitStatus::kFileSystemFailure;
}

}  // namespace common
