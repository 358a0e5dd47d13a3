// The Python that runs the bridge, read from pcbasic's launcher as the
// system reads a "#!" line.
#include "debugger/bridge_command.h"

#include <gtest/gtest.h>

namespace debugger {
namespace {

TEST(LauncherInterpreter, TakesTheProgramAndItsArgumentsFromTheFirstLine) {
    using Words = std::vector<std::string>;
    const struct {
        const char* line;
        Words words;
    } cases[] = {
        {"#!/usr/bin/python3", {"/usr/bin/python3"}},
        {"#!/usr/bin/env python3", {"/usr/bin/env", "python3"}},
        {"#! /opt/py/bin/python3 -s\r", {"/opt/py/bin/python3", "-s"}},
        // An executable of another kind names no interpreter.
        {"\x7f"
         "ELF",
         {}},
        {"# a comment", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(launcher_interpreter(c.line), c.words);
    }
}

}  // namespace
}  // namespace debugger
