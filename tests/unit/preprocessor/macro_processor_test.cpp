#include "preprocessor/macro_processor.h"

#include <gtest/gtest.h>

#include <string>

#include "macro_processor_fixture.h"

namespace preprocessor {
namespace {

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
