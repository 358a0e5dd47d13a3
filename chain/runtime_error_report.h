#pragma once

#include <string>

#include "chain/runtime_error.h"
#include "common/diagnostic_table.h"
#include "common/run_environment.h"
#include "common/source_map.h"

namespace chain {

// The diagnostic of an error that stopped a translated program, for every
// runner of the program (mkbas --run, the browser): "FILE:LINE: runtime
// error: MESSAGE" at the source line that the map gives for BASIC line
// basic_line, with its notes (the macro calls, the joined lines and, for
// an imported program, the numbered line it came from, as --where shows
// them); at line basic_line of the program itself where the map has none.
void report_runtime_error(const common::RunEnvironment& environment, const common::SourceMap& map,
                          const std::string& program, int basic_line,
                          const common::Message& message);

// The interpreter's error, as the program's runners word it.
common::Message runtime_error_message(const RuntimeError& error);

}  // namespace chain
