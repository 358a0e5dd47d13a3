/*
 * Traces a line of a structured source back to the numbered program through the map beside it. A
 * map that does not belong to the source gives nothing, while one that belongs but is out of date
 * gives a note saying so.
 */
#include "chain/import_origin.h"

#include "common/file_identity.h"
#include "common/file_system_error.h"
#include "common/product_map.h"

namespace chain {

std::optional<common::Note> imported_line(const common::FileSystem& files,
                                          const std::string& source, int line) {
    const std::string map_name = common::import_map_name(source);
    if (map_name == source || !files.present(map_name)) {
        return std::nullopt;
    }
    common::SourceMap map;
    try {
        map = common::read_map_file(files, map_name);
    } catch (const common::FileSystemError&) {
        // A map that cannot be opened or read counts as none; only one whose content is faulty is
        // reported, below.
        return std::nullopt;
    } catch (const common::SourceMapError& error) {
        return common::Note{{map_name}, std::string("not read: ") + error.what()};
    }
    // A map of another program, or of another output, says nothing of this source.
    if (map.program != "bas2p" || map.version < common::SourceMap::kProductsVersion ||
        !files.same_file(map.output, source)) {
        return std::nullopt;
    }
    // Once the source is edited, its lines no longer match the map's.
    if (common::modified_after(source, map_name)) {
        // Tested after the ownership check, so an unrelated old map raises no such note.
        return common::Note{{map_name},
                            "older than " + source + ": the imported line is not known"};
    }
    const common::MapEntry* entry = map.find(line);
    // A line can have no entry, no origin, or an origin without a line number (0).
    if (entry == nullptr || entry->from.empty() || entry->from.front().basic_line == 0) {
        return std::nullopt;
    }
    const common::MapPlace& place = entry->from.front();
    return common::Note{{map.file_name(place.file), place.line},
                        "line " + std::to_string(place.basic_line) + " of the imported program"};
}

PlaceNote imported_line_notes(const common::FileSystem& files) {
    // The returned function keeps a reference, so the file system must outlive it.
    return [&files](const common::SourceLocation& place) {
        return imported_line(files, place.file, place.line);
    };
}

}  // namespace chain
