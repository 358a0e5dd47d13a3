/*
 * Turns a source map's entry for one output line into the place a diagnostic names and the notes
 * shown with it. The entry's first place becomes the position; each further place becomes a note,
 * and the macro calls of both go through add_call_notes.
 */
#include "chain/line_origin.h"

namespace chain {

void add_call_notes(const common::SourceMap& map, const common::MapPlace& place,
                    std::vector<common::Note>& notes) {
    for (const common::MacroCall& call : place.calls) {
        notes.push_back({{map.file_name(call.file), call.line, 0},
                         common::message_text({"in-expansion", {call.macro}})});
    }
}

LineOrigin origin_of(const common::SourceMap& map, const common::MapEntry& entry,
                     const std::string& outer_line, const PlaceNote& place_note) {
    LineOrigin origin;
    // An entry without places gives an empty origin; front() below needs at least one.
    if (entry.from.empty()) {
        return origin;
    }
    const auto add_place_note = [&](const common::SourceLocation& place) {
        if (!place_note) {
            return;
        }
        if (std::optional<common::Note> note = place_note(place)) {
            origin.notes.push_back(std::move(*note));
        }
    };
    const common::MapPlace& first = entry.from.front();
    origin.where = {map.file_name(first.file), first.line, 0};
    add_place_note(origin.where);
    add_call_notes(map, first, origin.notes);
    // Starts at 1 because place 0 is already the position: three places give two "joined-into"
    // notes.
    for (std::size_t part = 1; part < entry.from.size(); ++part) {
        const common::MapPlace& joined = entry.from[part];
        const common::SourceLocation place{map.file_name(joined.file), joined.line, 0};
        origin.notes.push_back({place, common::message_text({"joined-into", {outer_line}})});
        add_place_note(place);
        add_call_notes(map, joined, origin.notes);
    }
    return origin;
}

}  // namespace chain
