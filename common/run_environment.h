#pragma once

#include <iosfwd>

#include "common/console.h"
#include "common/diagnostic.h"
#include "common/dialect.h"
#include "common/file_system.h"
#include "common/stop_request.h"

namespace common {

// What a run meets of the world, passed in by its driver: the console
// (messages and answers), the error stream (diagnostics and failures), the
// file system, whether it must stop early, and the BASIC dialect it reads
// and writes. Tests pass streams in memory and a MemoryFileSystem.
// Diagnostics go to the consumer where one is given (the language server
// takes them as records), else to errors.
struct RunEnvironment {
    Console& console;
    std::ostream& errors;
    FileSystem& files;
    StopRequest& stop;
    DiagnosticConsumer* diagnostics = nullptr;
    // The drivers name it; a run built without one reads the one dialect
    // there is today.
    const Dialect& dialect = gw_basic();
};

}  // namespace common
