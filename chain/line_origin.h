#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/diagnostic_engine.h"
#include "common/source_map.h"

namespace chain {

// Where a line of a program came from, as a diagnostic shows it: the
// first source line, then notes for the macro calls that expanded it and
// for the other lines joined into it.
struct LineOrigin {
    common::SourceLocation where;
    std::vector<common::Note> notes;
};

// A further note on a source line, shown right after the line's own
// place, or nothing.
using PlaceNote = std::function<std::optional<common::Note>(const common::SourceLocation&)>;

// From the map's entry for the line; outer_line names the line in the
// notes of the joined parts ("BASIC line 40").
LineOrigin origin_of(const common::SourceMap& map, const common::MapEntry& entry,
                     const std::string& outer_line, const PlaceNote& place_note = {});

// The notes of the calls that expanded a place, innermost first.
void add_call_notes(const common::SourceMap& map, const common::MapPlace& place,
                    std::vector<common::Note>& notes);

}  // namespace chain
