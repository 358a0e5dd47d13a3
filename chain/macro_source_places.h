#pragma once

#include "common/diagnostic_engine.h"
#include "common/source_map.h"

namespace chain {

// Shows a place in the structured source that wode made in memory at the
// macro-source line it came from, with the macro calls as notes, so that
// kirn's diagnostics point at lines the user wrote.
class MacroSourcePlaces : public common::PlaceTranslation {
  public:
    explicit MacroSourcePlaces(const common::SourceMap& made_by_wode) : map_(made_by_wode) {}

    common::SourceLocation translate(const common::SourceLocation& where,
                                     std::vector<common::Note>& notes) const override;

  private:
    const common::SourceMap& map_;
};

}  // namespace chain
