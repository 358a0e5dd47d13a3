#pragma once

#include <optional>
#include <string>

#include "chain/line_origin.h"
#include "common/file_system.h"
#include "common/source_location.h"

namespace chain {

// For a line of a structured source that bas2p imported: a note at the
// line of the numbered program it came from, with that line's number,
// read from bas2p's map beside the source. Nothing when the source has no
// such map; a note at the map that says why, when the map cannot be used
// (the source changed after the import, or the map does not read).
std::optional<common::Note> imported_line(const common::FileSystem& files,
                                          const std::string& source, int line);

// imported_line for each place origin_of shows, so that --where and the
// runtime errors of --run give the same notes.
PlaceNote imported_line_notes(const common::FileSystem& files);

}  // namespace chain
