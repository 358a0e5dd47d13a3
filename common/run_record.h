#pragma once

#include <string>
#include <vector>

#include "common/source_map.h"

namespace common {

// What a run tells a caller that chains it to another (mkbas) beyond its
// summary, filled when the run succeeds: where each line it wrote came
// from, and every file it read, in order, as it named them.
struct RunRecord {
    SourceMap map;
    std::vector<std::string> files_read;
};

}  // namespace common
