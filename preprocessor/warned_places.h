#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/source_places.h"

namespace preprocessor {

// The places already warned of, by kind: a warning about a body line is
// asked for at every expansion but given once. A byte of kind bits for each
// line of each file, grown as lines are met: a look-up is an index, where a
// hash set of places missed the cache at every call that drops arguments.
class WarnedPlaces {
  public:
    // kind: a bit number below 8. True the first time the place is marked
    // with the kind, false after.
    bool mark(common::SourceLine place, unsigned kind);
    bool marked(common::SourceLine place, unsigned kind) const;

  private:
    // Files count from -1 (none), lines from 0.
    static std::size_t row_of(common::SourceLine place) {
        return static_cast<std::size_t>(place.file + 1);
    }
    static std::size_t column_of(common::SourceLine place) {
        return static_cast<std::size_t>(place.line);
    }

    std::vector<std::vector<std::uint8_t>> kinds_by_file_;
};

}  // namespace preprocessor
