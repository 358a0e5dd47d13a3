#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/diagnostic.h"
#include "common/dialect.h"
#include "common/source_map.h"
#include "common/stop_request.h"
#include "lsp/chain_role.h"
#include "lsp/document_store.h"

namespace lsp {

// What the programs said of one main source and the files it reads.
struct Analysis {
    std::string main;  // absolute path
    // Every diagnostic by the absolute path of the file it points into.
    std::map<std::string, std::vector<common::Diagnostic>> diagnostics;
    bool translated = false;
    // For a translation that succeeded: where each BASIC line came from,
    // with the names of the files made absolute.
    common::SourceMap map;
};

// Runs the programs' cores in memory as mkbas runs them, over the open
// documents and the disk: a macro source through wode and then kirn, with
// kirn's diagnostics in the lines wode made shown at the macro-source
// lines; a structured source or an include file through kirn; a library
// alone through wode, as a source that reads it would. Nothing is written
// to the disk: every output lives in memory for the one analysis.
// folders: where include files and libraries are looked for last (-I);
// numbers: how the BASIC lines are numbered (--number); dialect: what the
// sources are read as.
// stop: checked as the runs go; common::Stopped leaves the analysis
// unfinished when newer input makes it stale.
Analysis analyse_source(const DocumentStore& documents, const std::string& main, ChainRole kind,
                        const std::vector<std::string>& folders, common::LineNumbers numbers,
                        const common::Dialect& dialect, common::StopRequest& stop);

}  // namespace lsp
