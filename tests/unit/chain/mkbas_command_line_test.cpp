// mkbas's command line: the source, and the words after "--" that go to
// the interpreter.
#include "chain/mkbas_command_line.h"

#include <gtest/gtest.h>

namespace chain {
namespace {

TEST(MkbasCommandLine, WordsAfterDoubleDashGoToTheInterpreter) {
    const struct {
        std::vector<std::string> arguments;
        const char* source;
        std::vector<std::string> interpreter_options;
    } cases[] = {
        {{"--run", "A.M", "--", "-q", "B"}, "A.M", {"-q", "B"}},
        // The source may stand after "--", before the interpreter's words.
        {{"--run", "--", "A.M", "-q"}, "A.M", {"-q"}},
        // Options after the source are mkbas's, up to "--".
        {{"A.M", "--run", "-w", "--", "--run"}, "A.M", {"--run"}},
    };
    for (const auto& c : cases) {
        const MkbasOptions options = parse_mkbas_command_line(c.arguments);
        ASSERT_EQ(options.command_line.kind, common::CommandLineAction::Kind::kRun)
            << options.command_line.usage_error;
        EXPECT_EQ(options.source, c.source);
        EXPECT_EQ(options.interpreter_options, c.interpreter_options);
        EXPECT_TRUE(options.run);
    }
}

TEST(MkbasCommandLine, OneSourceBeforeDoubleDash) {
    const MkbasOptions options = parse_mkbas_command_line({"--run", "A.M", "B.M", "--", "-q"});
    EXPECT_EQ(options.command_line.kind, common::CommandLineAction::Kind::kUsageError);
    EXPECT_EQ(options.command_line.usage_error, "one source at a time, not 2");
}

}  // namespace
}  // namespace chain
