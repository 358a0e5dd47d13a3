#include "preprocessor/library_subroutines.h"

#include <algorithm>

namespace preprocessor {

void RequestList::request(const std::string& name) {
    if (std::find(names_.begin(), names_.end(), name) == names_.end()) {
        names_.push_back(name);
    }
}

}  // namespace preprocessor
