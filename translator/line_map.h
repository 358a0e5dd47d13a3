#pragma once

#include <string>

#include "common/source_map.h"
#include "common/source_places.h"
#include "translator/crunching_sink.h"
#include "translator/joined_columns.h"
#include "translator/line_numbering.h"
#include "translator/pass_one_lines.h"

namespace translator {

// The line map of a translation: one entry per scratch line, numbered as
// pass two numbers the BASIC lines (under target-only numbering too), with
// the source line of each part, the files named as the diagnostics name
// them, and the BASIC number each line was written under. For a crunched
// program (a layout given), a dropped line has no entry and a joined one is
// among the places of the line it joined. The places of a line joined from
// several get the columns where they start, where columns are given.
common::SourceMap line_map_of(const PassOneLines& scratch, const common::SourcePlaces& places,
                              const std::string& output, const LineNumbering& numbering,
                              const CrunchLayout* layout = nullptr,
                              const JoinedColumns* columns = nullptr);

}  // namespace translator
