#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chain/line_origin.h"
#include "chain/runtime_error.h"
#include "common/diagnostic.h"
#include "common/exit_status.h"
#include "playground/wasm/file_set.h"

namespace playground {

// A line of the BASIC and where it came from: the source line first, with
// the notes of its macro calls and joined lines, as mkbas --where shows it.
struct MappedLine {
    int basic_number = 0;
    chain::LineOrigin origin;
};

// One translation as mkbas makes it, with everything it wrote.
struct Translation {
    common::ExitStatus status = common::ExitStatus::kNotDone;
    // The products that were written: the BASIC, its map, the error
    // listing; the structured source too with --keep.
    FileSet outputs;
    std::string program;  // the name of the BASIC among the outputs
    bool tokenized = false;
    std::vector<common::Diagnostic> diagnostics;
    std::string messages;           // all that mkbas writes on standard error
    std::vector<MappedLine> lines;  // for a program made
};

// mkbas OPTIONS -- MAIN over the files, memory to memory: options are
// mkbas's command-line words for a translation (--run, --where and --lsp
// are the command line's own and refused). With ended_by, the program made
// was run by the page and stopped by that error: it is reported as mkbas
// --run reports it, and the status is --run's.
Translation translate(const FileSet& files, const std::string& main,
                      std::vector<std::string> options,
                      const std::optional<chain::RuntimeError>& ended_by = std::nullopt);

}  // namespace playground
