#include "preprocessor/context_factories.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace preprocessor {
namespace {

// A reference reads from the base of the context on top, so a context that
// started at the caller's base would read the caller's arguments.
TEST(MacroContexts, ArgumentsStartAboveThoseOfTheContextBelow) {
    auto caller_file = std::make_unique<common::SourceTextReader>(common::string_source(""));
    Context caller;
    caller.argument_base = 2;
    caller.argument_top = 5;
    caller.input_file = caller_file.get();

    const Context call = macro_call_context(7, caller);
    EXPECT_EQ(call.kind, ContextKind::kMacro);
    EXPECT_EQ(call.next_line, 7u);
    EXPECT_EQ(call.argument_base, 5u);
    EXPECT_EQ(call.argument_top, 5u);
    EXPECT_EQ(call.input_file, caller_file.get());  // a body reads on from the caller's file

    auto library_file = std::make_unique<common::SourceTextReader>(common::string_source(""));
    const common::SourceTextReader* opened = library_file.get();
    const Context library = library_context(std::move(library_file), caller);
    EXPECT_EQ(library.kind, ContextKind::kFile);
    EXPECT_EQ(library.file, opened);
    EXPECT_EQ(library.input_file, opened);
    EXPECT_EQ(library.argument_base, 5u);
    EXPECT_EQ(library.argument_top, 5u);
}

}  // namespace
}  // namespace preprocessor
