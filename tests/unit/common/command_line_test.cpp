// Command lines as GNU tools read them, for both programs.
#include "common/command_line.h"

#include <gtest/gtest.h>

#include "common/command_line_files.h"
#include "preprocessor/wode_command_line.h"
#include "translator/kirn_command_line.h"

namespace common {
namespace {

using Action = CommandLineAction::Kind;

// Takes only the words after the program's name. Options that kirn alone knows, such as -t,
// --listing and --max-line, have to be tried through this one.
CommandLineOptions parse_kirn(const std::vector<std::string>& arguments) {
    return translator::parse_kirn_command_line(arguments);
}

// The same way in for wode, which refuses kirn's own options as unknown; the table of refused
// command lines below relies on that.
CommandLineOptions parse_wode(const std::vector<std::string>& arguments) {
    return preprocessor::parse_wode_command_line(arguments);
}

TEST(CommandLine, OptionsBeforeAndAfterTheInput) {
    // One call mixes the ways to give a value: attached to the letter (-oOUT.BAS, -Ishared), as
    // the next word (-I lib) and after an equals sign (--max-line=240). MAIN.P stands second, so
    // the options after it show that the input does not end them.
    const CommandLineOptions options =
        parse_kirn({"-w", "MAIN.P", "-oOUT.BAS", "-I", "lib", "--max-line=240", "-Ishared", "-t",
                    "--listing"});
    ASSERT_EQ(options.action.kind, Action::kRun);
    EXPECT_EQ(options.input, "MAIN.P");
    EXPECT_EQ(options.output, "OUT.BAS");
    EXPECT_EQ(options.warnings, WarningPolicy::kSilence);
    EXPECT_EQ(options.max_line, 240);
    // -I adds to the list instead of replacing it, and the folders keep the order of the command
    // line whichever way each was spelled.
    EXPECT_EQ(options.include_folders, (std::vector<std::string>{"lib", "shared"}));
    EXPECT_TRUE(options.target_only);
    EXPECT_TRUE(options.listing);
}

TEST(CommandLine, DashIsAFileAndDoubleDashEndsTheOptions) {
    const CommandLineOptions from_pipe = parse_wode({"-", "-o", "-", "-Werror"});
    EXPECT_EQ(from_pipe.input, "-");
    EXPECT_EQ(from_pipe.output, "-");
    EXPECT_EQ(from_pipe.warnings, WarningPolicy::kTreatAsErrors);
    // Without the "--", this word would read as -o with the attached value "dd.M", just as
    // -oOUT.BAS does above, and no input would be left.
    EXPECT_EQ(parse_wode({"--", "-odd.M"}).input, "-odd.M");
    // A "--" where an option expects its value is the value.
    const CommandLineOptions dashes = parse_wode({"-o", "--", "A.M"});
    EXPECT_EQ(dashes.output, "--");
    EXPECT_EQ(dashes.input, "A.M");
}

// The help lists the table in its order, with the left column made from
// each option's names and the descriptions lined up, and every program's
// options last.
TEST(CommandLine, HelpIsMadeFromTheTable) {
    using Takes = OptionSpec::Takes;
    // The rows cover the shapes of the left column: a letter with a long name, a long name alone
    // ('\0' for the letter), a letter alone, and a last field that is shown in place of the names.
    // The \n in the first description tests the indent of a second line.
    constexpr OptionSpec kTable[] = {
        {'o', 'o', "output", Takes::kValue, "FILE", "write to FILE;\nor '-'"},
        {kFirstOwnOption, '\0', "plain", Takes::kNothing, "", "a flag"},
        {'I', 'I', "", Takes::kValue, "DIR", "a folder"},
        {'W', 'W', "", Takes::kValue, "", "shown as written", "-Werror"},
    };
    // The 16 is the column where descriptions begin. "      --plain" takes 13 characters, so three
    // spaces follow it; "  -o, --output=FILE" takes 19 and is already past the column, so a single
    // space parts it from its text, and the next line of that text starts at 16 again.
    const CommandLineSyntax syntax = {"tool",   "tool IN", "Does it.\n", "Notes.\n",
                                      "tool 1", kTable,    16,           kKirn};
    EXPECT_EQ(help_text(syntax),
              "usage: tool IN\n"
              "\n"
              "Does it.\n"
              "\n"
              "  -o, --output=FILE write to FILE;\n"
              "                or '-'\n"
              "      --plain   a flag\n"
              "  -I DIR        a folder\n"
              "  -Werror       shown as written\n"
              "  -h, --help    show this help and exit\n"
              "      --version show the version and exit\n"
              "\n"
              "Notes.\n");
}

TEST(CommandLine, MaxLineMustBeAPositiveNumber) {
    // Each value fails in its own way: 0 and -3 are numbers but not positive, 12x has a letter
    // after its digits, and 99999999999 is too large for a 32-bit int, so it must be refused and
    // not wrapped. The -3 is also taken as the option's value although it begins with a dash.
    for (const char* value : {"0", "-3", "12x", "99999999999"}) {
        const CommandLineOptions options = parse_kirn({"--max-line", value, "A.P"});
        EXPECT_EQ(options.action.kind, Action::kUsageError) << value;
        EXPECT_EQ(options.action.usage_error,
                  std::string("--max-line needs a positive number, not '") + value + "'");
    }
}

// A unique beginning of a long name stands for it; one that two names
// share is named with both.
TEST(CommandLine, LongNamesMayBeShortenedWhileUnique) {
    // Of kirn's long names only --listing begins with "li"; a new option such as --limit would
    // make this shortening ambiguous.
    EXPECT_EQ(parse_kirn({"--li", "A.P"}).listing, true);
    // Both --max-line and --map begin with "ma". The message shows the name without "=X", so the
    // value is split off before the name is looked up.
    const CommandLineOptions shared = parse_kirn({"--ma=X", "A.P"});
    EXPECT_EQ(shared.action.kind, Action::kUsageError);
    EXPECT_EQ(shared.action.usage_error, "option --ma is ambiguous: --max-line, --map");
}

// Neither line names an input, which would otherwise be the usage error "no input file"; asking
// for help or the version has to come before that check.
TEST(CommandLine, HelpAndVersionWinOverAMissingInput) {
    EXPECT_EQ(parse_kirn({"--help"}).action.kind, Action::kHelp);
    EXPECT_EQ(parse_wode({"--version"}).action.kind, Action::kVersion);
}

// A command line that wode must refuse, with the whole message expected for it.
struct UsageCase {
    std::vector<std::string> arguments;
    const char* message;
};

class CommandLineUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(CommandLineUsage, IsRefusedWithAMessage) {
    const CommandLineOptions options = parse_wode(GetParam().arguments);
    EXPECT_EQ(options.action.kind, Action::kUsageError);
    EXPECT_EQ(options.action.usage_error, GetParam().message);
}

// Letters may share one dash: in -xw the unknown x is reported by itself, and in -wo the w takes
// no value, so o comes last with nothing after it. -Wall is reported as a whole word instead. In
// "--map M -wo" the input is missing too, yet the missing value is what gets reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineUsage,
    testing::Values(UsageCase{{}, "no input file"},
                    UsageCase{{"A.M", "B.M"}, "one input file at a time, not 2"},
                    UsageCase{{"A.M", "-o"}, "option -o needs a value"},
                    UsageCase{{"-t", "A.M"}, "unknown option -t"},  // kirn's only
                    UsageCase{{"--listing", "A.M"}, "unknown option --listing"},
                    UsageCase{{"-Wall", "A.M"}, "unknown option -Wall"},
                    // The letter, not the long option before it.
                    UsageCase{{"--map=M", "-xw", "A.M"}, "unknown option -x"},
                    UsageCase{{"--map", "M", "-wo"}, "option -o needs a value"},
                    UsageCase{{"--max-line=240", "A.M"}, "unknown option --max-line"},
                    UsageCase{{""}, "the input file name is empty"}));

// Two files on standard output would mix, and a rule needs a file as its
// target; any other names are fine.
TEST(CommandLine, StandardOutputTakesOneFileAndNoRuleTarget) {
    // A "-" stands for standard output. The first three rows clash: a rule without a file as its
    // target, then two pairs of files on one stream. In the others at most one file goes there,
    // and --deps, where given, has a named output, so no message is expected.
    const struct {
        const char* output;
        const char* map;
        const char* dependencies;
        const char* wrong;
    } cases[] = {
        {"-", "", "D", "--deps needs an output file, not standard output"},
        {"-", "-", "", "--map and the output cannot both go to standard output"},
        {"A.BAS", "-", "-", "--map and --deps cannot both go to standard output"},
        {"A.BAS", "-", "D", ""},
        {"-", "A.MAP", "", ""},
        {"A.BAS", "", "-", ""},
    };
    // The three names are printed on failure because the rows have no titles of their own.
    for (const auto& c : cases) {
        EXPECT_EQ(standard_output_clash(c.output, c.map, c.dependencies), c.wrong)
            << c.output << " " << c.map << " " << c.dependencies;
    }
}

}  // namespace
}  // namespace common
