#pragma once

#include <string>
#include <vector>

#include "common/source_map.h"

namespace common {

// What a run tells a caller that chains it to another (mkbas) beyond its
// summary: where each line it wrote came from, when the run succeeds, and
// every file it read, in order, as it named them, also when it fails on
// errors in the source (what it read so far).
struct RunRecord {
    SourceMap map;
    std::vector<std::string> files_read;
    long long warning_count = 0;  // the warnings it gave, also when it fails
};

}  // namespace common
