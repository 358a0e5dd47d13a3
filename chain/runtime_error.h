#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/dialect.h"

namespace chain {

// An error that stopped a program on the interpreter, as the interpreter
// reported it: "Illegal function call in 20" is {"Illegal function call", 20}.
// The line is the program's own number, for the driver to map back to the
// source.
struct RuntimeError {
    std::string message;
    int line = 0;

    friend bool operator==(const RuntimeError&, const RuntimeError&) = default;
};

// Reads the last line a program printed as an interpreter's error report.
// Only the interpreter's own messages count, so that a program whose last
// PRINT merely reads "Done in 10" is not taken for one that failed. Trailing
// CR, blanks and the no-break space (UTF-8 C2 A0) that pcbasic writes after
// the number are ignored, and so is a line number past the dialect's
// highest.
std::optional<RuntimeError> runtime_error_in(std::string_view last_line,
                                             const common::Dialect& dialect = common::gw_basic());

// Whether the program was stopped by Ctrl-C ("Break in N").
bool is_break(const RuntimeError& error);

// Reads the first line a program printed as the interpreter's report that it
// did not load or run the program: "Direct statement in file" for a line
// without a number, "Bad file number" for a file pcbasic cannot open. Such
// a report has no line number, and pcbasic ends it with a no-break space,
// which sets it apart from the same words printed by the program and from
// the warnings of a running one ("Division by zero" goes on).
std::optional<std::string> load_failure_in(std::string_view first_line);

}  // namespace chain
