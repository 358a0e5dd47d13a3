/*
 * Maps a location in the map's output file back to the source place recorded for it, adding
 * macro-call notes, and returns other locations unchanged.
 */
#include "chain/macro_source_places.h"

#include "chain/line_origin.h"

namespace chain {

common::SourceLocation MacroSourcePlaces::translate(const common::SourceLocation& where,
                                                    std::vector<common::Note>& notes) const {
    if (where.file != map_.output) {
        return where;
    }
    const common::MapEntry* entry = map_.find(where.line);
    // An entry without places has no front() to read, so the location stays as given.
    if (entry == nullptr || entry->from.empty()) {
        return where;
    }
    const common::MapPlace& place = entry->from.front();
    add_call_notes(map_, place, notes);
    return {map_.file_name(place.file), place.line, 0};
}

}  // namespace chain
