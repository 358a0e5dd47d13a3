/*
 * Keeps one row of bytes per file and one byte per line; mark grows both before it tests and sets
 * a bit, while marked only reads and takes a place beyond them as unmarked.
 */
#include "preprocessor/warned_places.h"

#include <algorithm>

namespace preprocessor {

bool WarnedPlaces::mark(common::SourceLine place, unsigned kind) {
    const std::size_t file = row_of(place);
    const std::size_t line = column_of(place);
    if (file >= kinds_by_file_.size()) {
        kinds_by_file_.resize(file + 1);
    }
    std::vector<std::uint8_t>& kinds = kinds_by_file_[file];
    if (line >= kinds.size()) {
        // Doubling keeps the growth linear in the lines of the file.
        kinds.resize(std::max(line + 1, kinds.size() * 2));
    }
    const auto bit = static_cast<std::uint8_t>(1u << kind);
    if ((kinds[line] & bit) != 0) {
        return false;
    }
    kinds[line] |= bit;
    return true;
}

bool WarnedPlaces::marked(common::SourceLine place, unsigned kind) const {
    const std::size_t file = row_of(place);
    const std::size_t line = column_of(place);
    return file < kinds_by_file_.size() && line < kinds_by_file_[file].size() &&
           (kinds_by_file_[file][line] & (1u << kind)) != 0;
}

}  // namespace preprocessor
