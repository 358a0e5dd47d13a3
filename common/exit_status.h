#pragma once

namespace common {

// How a run of either program ends, as the shell sees it.
enum class ExitStatus : int {
    kDone = 0,               // "DONE!", or an empty input answer
    kNotDone = 1,            // errors in the source, CANNOT OPEN, a refused name
    kFileSystemFailure = 2,  // a file that could not be read or written
    kWrongCommandLine = 2,   // options or operands a program does not take
    kRuntimeError = 3,       // mkbas --run: the program stopped with an interpreter error
    kCannotStart = 127,      // mkbas --run: the interpreter could not be started
};

constexpr int exit_code(ExitStatus status) {
    return static_cast<int>(status);
}

}  // namespace common
