#include "preprocessor/macro_processor.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace preprocessor {
namespace {

// A run without library files.
class NoLibraries : public LibraryFiles {
  public:
    bool present(const std::string&) override { return false; }
    std::optional<common::FileRole> written_as(const std::string&) override { return std::nullopt; }
    std::unique_ptr<common::SourceTextReader> open(const std::string&) override { return nullptr; }
};

struct Processed {
    std::string output;
    std::string console;
    std::uint64_t error_count = 0;
};

Processed process(const std::string& source) {
    Processed result;
    std::istringstream no_answers;
    std::ostringstream console_text;
    common::Console console(no_answers, console_text, common::LineEndEcho::kByTerminal);
    common::SourceTextReader main_input(common::string_source(source));
    common::TextFileWriter output(common::string_sink(result.output));
    NoLibraries libraries;
    ErrorReporter errors(console);
    const common::StopRequest never_stop;
    MacroProcessor(main_input, output, libraries, errors, never_stop).run();
    output.close();
    result.console = console_text.str();
    result.error_count = errors.count();
    return result;
}

// A 16-bit count would come back to 0 here and the run would end as if clean.
TEST(MacroProcessorErrors, CountDoesNotWrapAfter65535) {
    std::string source;
    for (int i = 0; i < 65536; ++i) {
        source += "$x\r\n";
    }
    const Processed result = process(source);
    EXPECT_EQ(result.error_count, 65536u);
    const std::string last_line = "ERR# 65536 (MACRO (x) NOT DEFINED.)\n";
    ASSERT_GE(result.console.size(), last_line.size());
    EXPECT_EQ(result.console.substr(result.console.size() - last_line.size()), last_line);
}

// Seventeen macros double a four-character argument to half the longest
// expansion, 2^19 characters; the next one's body holds the lines under test.
std::string doubled_to_the_longest_expansion(const std::string& body_lines) {
    std::string source;
    for (int level = 0; level < 17; ++level) {
        source += "macro d" + std::to_string(level) + "\r\n$d" + std::to_string(level + 1) +
                  " [1][1]\r\nendm\r\n";
    }
    return source + "macro d17\r\n" + body_lines + "\r\nendm\r\nmacro w\r\nendm\r\n$d0 xxxx\r\n";
}

// Lines written whole and lines acted on are held to the same longest
// expansion: up to it the line comes out whole, past it the run ends. A line
// whose first word a reference makes is expanded, and checked, also where
// nothing is written; a line whose first word is fixed and acts on nothing
// is not.
TEST(MacroProcessorExpansion, LongestExpansionHoldsForWrittenAndDispatchedLines) {
    const std::string longest = std::string(kLongestExpansion, 'x');
    const std::string too_long =
        "ERR# 1 (LINE LONGER THAN 1048576 CHARACTERS AFTER SUBSTITUTION.)\n";
    const std::string switched_off = "$if a = b\r\n";
    struct {
        std::string body_lines;
        std::string output;
        std::string console;
    } const cases[] = {
        {"[1][1]", longest + "\r\n\x1a", ""},
        {"[1][1]y", "\x1a", too_long},
        {"y [1][1]", "\x1a", too_long},
        {"$w [1][1]", "\x1a", too_long},
        {switched_off + "[1][1]y", "\x1a", too_long},
        {switched_off + "$w [1][1]", "\x1a", too_long},
        {switched_off + "y [1][1]", "\x1a", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body_lines);
        const Processed result = process(doubled_to_the_longest_expansion(c.body_lines));
        EXPECT_TRUE(result.output == c.output) << "output of " << result.output.size() << " bytes";
        EXPECT_EQ(result.console, c.console);
    }
}

// What a reference brings in decides what the line does: written when its
// first word is ordinary, a call, a definition or a library line otherwise.
TEST(MacroProcessorExpansion, ReferencesMakeTheFirstWord) {
    struct {
        const char* argument;
        const char* output;
    } const cases[] = {
        {"PRINT", "PRINT rest\r\n"},
        {"$inner", "inner rest\r\n"},
        {"\"q\"", "\"q\" rest\r\n"},
        {"", " rest\r\n"},  // the first word is the one after the blank
        {"mid", "mid rest\r\n"},
        {"LET", "LET rest\r\n"},
        {"macro", ""},    // defines "rest" from the lines after it
        {"library", ""},  // no such library: an error
        {"endm", "endm rest\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        const Processed result = process(
            "macro inner\r\ninner [1]\r\nendm\r\nmacro outer\r\n[1] rest\r\nendm\r\n$outer " +
            std::string(c.argument) + "\r\n");
        EXPECT_EQ(result.output, std::string(c.output) + "\x1a");
    }
}

// The rules for "macro" and "endm" stay, byte for byte; what they lead to is
// now an error where a definition runs to the end of its file, which is
// what a missing "endm" makes.
TEST(MacroProcessorDefinitions, ADefinitionRunningToTheEndOfItsFileIsAnError) {
    const std::string on_purpose = "macro def\r\nmacro [1]\r\nendm\r\n$def inner\r\n";
    struct {
        const char* what;
        std::string source;
        std::string output;
        std::string console;
    } const cases[] = {
        {"a definition by an expansion, closed in the caller's file",
         on_purpose + "PRINT X\r\nendm\r\n$inner\r\nPRINT Y\r\n", "PRINT X\r\nPRINT Y\r\n", ""},
        {"a definition by an expansion, to the end of the caller's file",
         on_purpose + "PRINT X\r\n", "", "ERR# 1 (MACRO (inner) HAS NO ENDM.)\n"},
        {"a definition to the end of the file stores every line",
         "$$tail\r\nPRINT BEFORE\r\nmacro tail\r\nPRINT T1\r\nPRINT T2",
         "PRINT BEFORE\r\nPRINT T1\r\nPRINT T2\r\n", "ERR# 1 (MACRO (tail) HAS NO ENDM.)\n"},
        {"a macro line as the last line", "PRINT 1\r\nmacro m\r\n", "PRINT 1\r\n",
         "ERR# 1 (MACRO (m) HAS NO ENDM.)\n"},
        {"a definition by a subroutine, after the last line",
         "macro s\r\nmacro [1]\r\nPRINT S\r\nendm\r\n$$s\r\n", "PRINT S\r\n",
         "ERR# 1 (MACRO () HAS NO ENDM.)\n"},
        {"a stray endm is a plain line", "PRINT 1\r\nENDM x\r\nPRINT 2\r\n",
         "PRINT 1\r\nENDM x\r\nPRINT 2\r\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Processed result = process(c.source);
        EXPECT_EQ(result.output, c.output + "\x1a");
        EXPECT_EQ(result.console, c.console);
    }
}

// The reader cuts a line at 255 characters. A cut line that acts, or whose
// later piece acts, is an error: the program would not be the one written.
// A line that is only written is cut all the same, with a warning only.
TEST(MacroProcessorCutLines, ACutLineThatActsIsAnError) {
    const std::string pad(300, 'x');
    const std::string blanks(300, ' ');
    const std::string definitions = "macro pick\r\nPRINT [1]\r\nendm\r\n";
    struct {
        const char* what;
        std::string lines;
        const char* console;
    } const cases[] = {
        {"a plain line", "PRINT \"" + pad + "\"", ""},
        {"a comment", "' " + pad, ""},
        {"a call of exactly the longest line", "$pick " + std::string(249, 'x'), ""},
        {"a call", "$pick " + pad, "ERR# 1 (LINE ($pick) LONGER THAN 255 CHARACTERS.)\n"},
        {"a continuation line of a call", "$pick 1, \\\\\r\n" + pad + ", 2",
         "ERR# 1 (LINE ($pick) LONGER THAN 255 CHARACTERS.)\n"},
        {"a plain line whose rest is a call", "PRINT " + std::string(249, 'x') + "$pick 1",
         "ERR# 1 (LINE ($pick) LONGER THAN 255 CHARACTERS.)\n"},
        {"a directive", "$if a = " + pad + "\r\n$end",
         "ERR# 1 (LINE ($if) LONGER THAN 255 CHARACTERS.)\n"},
        {"a macro line", "macro m" + blanks + "x\r\nendm",
         "ERR# 1 (LINE (macro) LONGER THAN 255 CHARACTERS.)\n"},
        {"a call in a body", "macro m\r\n$pick " + pad + "\r\nendm",
         "ERR# 1 (LINE ($pick) LONGER THAN 255 CHARACTERS.)\n"},
        {"an endm", "macro m\r\nendm" + blanks + "x",
         "ERR# 1 (LINE (endm) LONGER THAN 255 CHARACTERS.)\n"},
        {"a plain line in a body", "macro m\r\nPRINT " + pad + "\r\nendm", ""},
        {"a call of three pieces, one error", "$pick " + pad + pad,
         "ERR# 1 (LINE ($pick) LONGER THAN 255 CHARACTERS.)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(process(definitions + c.lines + "\r\n").console, c.console);
    }
}

}  // namespace
}  // namespace preprocessor
