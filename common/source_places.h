#pragma once

#include <string>
#include <vector>

#include "common/diagnostic_engine.h"

namespace common {

// A line of the sources as an editor shows it: the file by its number
// among those read, and the line in it. Small, so that every open block
// and every scratch line can keep one.
struct SourceLine {
    int file = -1;  // none
    int line = 0;
};

// The names of the files a translation reads, by number, as the user named
// them (an include as it was found), and the line that pass one handles.
class SourcePlaces {
  public:
    int add_file(std::string name) {
        names_.push_back(std::move(name));
        return static_cast<int>(names_.size()) - 1;
    }

    SourceLocation location(SourceLine place) const {
        if (place.file < 0) {
            return {};
        }
        return {names_[static_cast<std::size_t>(place.file)], place.line, 0};
    }

    // The line pass one handles now.
    SourceLine current;

  private:
    std::vector<std::string> names_;
};

}  // namespace common
