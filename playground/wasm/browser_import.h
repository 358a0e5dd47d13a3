#pragma once

#include <string>
#include <vector>

#include "common/diagnostic.h"
#include "common/exit_status.h"
#include "common/source_map.h"
#include "playground/wasm/file_set.h"

namespace playground {

// One import as bas2p makes it, with everything it wrote.
struct Import {
    common::ExitStatus status = common::ExitStatus::kNotDone;
    std::string source;     // the name of the structured source among the outputs
    FileSet outputs;        // the structured source and its map
    common::SourceMap map;  // read back from the map written, for the page
    std::vector<common::Diagnostic> diagnostics;
    std::string messages;  // all that bas2p writes on standard error
};

// bas2p [--structure] NAME over the one file, memory to memory.
Import import_program(const std::string& name, const std::string& bytes, bool structure);

}  // namespace playground
