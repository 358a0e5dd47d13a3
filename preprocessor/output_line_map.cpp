/*
 * Records, for every line written, its source place and open macro calls in the caller's source
 * map, translating the run's file numbers into the map's. Files and bodies have to be noted before
 * a line or call refers to them.
 */
#include "preprocessor/output_line_map.h"

#include <algorithm>

namespace preprocessor {

void OutputLineMap::note_file(int place_file, std::string_view name) {
    const auto index = static_cast<std::size_t>(place_file);
    // Files may be noted in any order: noting number 3 first makes four entries, with 0 to 2
    // holding 0 until their turn.
    if (map_files_.size() <= index) {
        map_files_.resize(index + 1, 0);
    }
    map_files_[index] = map_.file_number(name);
}

void OutputLineMap::note_body(std::size_t first_body_line, std::string name) {
    body_names_[first_body_line] = std::move(name);
}

const std::string& OutputLineMap::body_name(std::size_t first_body_line) const {
    return body_names_.at(first_body_line);
}

common::MacroCall OutputLineMap::call(std::size_t first_body_line,
                                      common::SourceLine called_at) const {
    return {body_name(first_body_line), map_file(called_at.file), called_at.line};
}

void OutputLineMap::add_line(common::SourceLine place, std::vector<common::MacroCall> calls,
                             std::string_view text) {
    map_.add({next_line_, {{map_file(place.file), place.line, std::move(calls)}}});
    next_line_ += 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace preprocessor
