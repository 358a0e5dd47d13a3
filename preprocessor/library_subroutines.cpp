#include "preprocessor/library_subroutines.h"

#include <algorithm>

namespace preprocessor {

void RequestList::request(const std::string& name, common::SourceLine place) {
    if (std::find(names_.begin(), names_.end(), name) == names_.end()) {
        names_.push_back(name);
        places_.push_back(place);
    }
}

}  // namespace preprocessor
