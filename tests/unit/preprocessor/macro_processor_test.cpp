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
    bool is_output(const std::string&) override { return false; }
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
// expansion, 2^19 characters; the next one's body is the line under test.
std::string doubled_to_the_longest_expansion(const std::string& body_line) {
    std::string source;
    for (int level = 0; level < 17; ++level) {
        source += "macro d" + std::to_string(level) + "\r\n$d" + std::to_string(level + 1) +
                  " [1][1]\r\nendm\r\n";
    }
    return source + "macro d17\r\n" + body_line + "\r\nendm\r\nmacro w\r\nendm\r\n$d0 xxxx\r\n";
}

// A written line and a line acted on are held to the same longest expansion:
// up to it the line comes out whole, one character past it the run ends.
TEST(MacroProcessorExpansion, LongestExpansionHoldsForWrittenAndDispatchedLines) {
    const std::string longest = std::string(kLongestExpansion, 'x');
    const std::string too_long =
        "ERR# 1 (LINE LONGER THAN 1048576 CHARACTERS AFTER SUBSTITUTION.)\n";
    struct {
        const char* body_line;
        std::string output;
        std::string console;
    } const cases[] = {
        {"[1][1]", longest + "\r\n\x1a", ""},
        {"[1][1]y", "\x1a", too_long},
        {"$w [1][1]", "\x1a", too_long},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body_line);
        const Processed result = process(doubled_to_the_longest_expansion(c.body_line));
        EXPECT_TRUE(result.output == c.output) << "output of " << result.output.size() << " bytes";
        EXPECT_EQ(result.console, c.console);
    }
}

}  // namespace
}  // namespace preprocessor
