/*
 * Records each requested name once, by a linear search that also covers names already taken, so no
 * subroutine is expanded twice.
 */
#include "preprocessor/library_subroutines.h"

#include <algorithm>

namespace preprocessor {

bool RequestList::request(const std::string& name, common::SourceLine place) {
    if (std::find(names_.begin(), names_.end(), name) != names_.end()) {
        return false;
    }
    // Both lists grow together, since one index serves a name and its place.
    names_.push_back(name);
    places_.push_back(place);
    return true;
}

}  // namespace preprocessor
