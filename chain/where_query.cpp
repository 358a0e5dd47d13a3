/*
 * Answers a query for one BASIC line by reading the map file, finding the line's entry and
 * printing its source place and notes. The checks run in order, and each failure ends the run with
 * a message on the error stream before anything is written to out.
 */
#include "chain/where_query.h"

#include <ostream>

#include "chain/line_origin.h"
#include "common/file_system_error.h"

namespace chain {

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
        map = common::read_source_map(common::whole_file(environment.files, job.map));
    } catch (const common::FileSystemError& error) {
        // A map that cannot be read has a status of its own, while one with wrong contents is
        // refused like a missing one.
        environment.errors << "mkbas: " << error.what() << std::endl;
        return common::ExitStatus::kFileSystemFailure;
    } catch (const common::SourceMapError& error) {
        return refuse(job.map + ": " + error.what());
    }
    const common::MapEntry* entry = map.find(basic_line);
    // An entry without origins gets the same answer as a line the map does not hold.
    if (entry == nullptr || entry->from.empty()) {
        return refuse(map.output + " has no line " + std::to_string(basic_line));
    }
    const LineOrigin origin = origin_of(map, *entry, "BASIC line " + std::to_string(basic_line));
    std::string lines = common::location_text(origin.where) + '\n';
    for (const common::Note& note : origin.notes) {
        lines += common::note_line(note);
    }
    out << lines << std::flush;
    return common::ExitStatus::kDone;
}

}  // namespace chain
