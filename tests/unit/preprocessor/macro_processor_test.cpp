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

}  // namespace
}  // namespace preprocessor
