/*
 * Answers which source line a BASIC line came from, using the map left by the last translation.
 * Before the lookup it checks that the map exists, can be read, is recent enough in format, has
 * its program present and is not older than the files it names. Each failed check ends with a
 * message on the error stream and nothing on out.
 */
#include "chain/where_query.h"

#include <ostream>
#include <set>

#include "chain/import_origin.h"
#include "chain/line_origin.h"
#include "common/file_identity.h"
#include "common/file_system_error.h"
#include "common/product_map.h"

namespace chain {
namespace {

// A file the map names as read that changed after the map was written, or
// "": the map would send the user to lines that have moved.
std::string newer_file(const common::SourceMap& map, const std::string& map_name) {
    // The main source is put in first, so it is checked even if no entry names it. The set has
    // each file's time checked at most once, and the first changed file in name order is the one
    // reported.
    std::set<std::string> read = {map.source};
    for (const common::MapEntry& entry : map.entries()) {
        for (const common::MapPlace& place : entry.from) {
            read.insert(map.file_name(place.file));
        }
    }
    for (const std::string& name : read) {
        if (common::modified_after(name, map_name)) {
            return name;
        }
    }
    return "";
}

}  // namespace

common::ExitStatus show_where(const common::RunEnvironment& environment, const ChainJob& job,
                              int basic_line, std::ostream& out) {
    const auto refuse = [&](const std::string& text) {
        environment.errors << "mkbas: " << text << std::endl;
        return common::ExitStatus::kNotDone;
    };
    if (!environment.files.present(job.map)) {
        return refuse("no map " + job.map + ": translate " + job.source + " first");
    }
    common::SourceMap map;
    try {
        map = common::read_map_file(environment.files, job.map);
    } catch (const common::FileSystemError& error) {
        // A map that cannot be read is a file system failure, whereas one whose content is not a
        // valid map is refused with kNotDone, like the other reasons to translate again.
        environment.errors << "mkbas: " << error.what() << std::endl;
        return common::ExitStatus::kFileSystemFailure;
    } catch (const common::SourceMapError& error) {
        return refuse(job.map + ": " + error.what());
    }
    if (map.version < common::SourceMap::kProductsVersion) {
        // Its names were relative to wherever that mkbas ran.
        return refuse(job.map + " was written by an earlier version: translate " + job.source +
                      " again");
    }
    // This and the age check use names taken from the map, so they have to follow the version
    // test.
    if (!environment.files.present(map.output)) {
        return refuse("no program " + map.output + ": translate " + job.source + " first");
    }
    if (const std::string newer = newer_file(map, job.map); !newer.empty()) {
        return refuse(job.map + " is older than " + newer + ": translate " + job.source + " again");
    }
    const common::MapEntry* entry = map.find_numbered(basic_line);
    // An entry without places has no source line to show and is answered like a missing one.
    if (entry == nullptr || entry->from.empty()) {
        return refuse(map.output + " has no line " + std::to_string(basic_line));
    }
    const LineOrigin origin = origin_of(map, *entry, "BASIC line " + std::to_string(basic_line),
                                        imported_line_notes(environment.files));
    // The answer is put together first and written in one piece, the place on the first line and
    // its notes after it.
    std::string lines = common::location_text(origin.where) + '\n';
    for (const common::Note& note : origin.notes) {
        lines += common::note_line(note);
    }
    out << lines << std::flush;
    return common::ExitStatus::kDone;
}

}  // namespace chain
