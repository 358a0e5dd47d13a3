#pragma once

#include <string>
#include <vector>

#include "common/diagnostic_engine.h"
#include "common/source_places.h"
#include "translator/label_table.h"

namespace translator {

// Where each line label and procedure name was defined, for the warning
// about a name defined twice: the label table keeps both entries, and
// which one a jump reaches follows from its sort, not from the source.
class LabelDefinitions {
  public:
    void add(std::string name, int line_number, common::SourceLine place);

    // Warns at every definition of a name defined more than once, with a
    // note at the one that jumps reach. The table must be sorted.
    void warn_of_duplicates(const LabelTable& labels, common::DiagnosticEngine& engine,
                            const common::SourcePlaces& places) const;

    struct Definition {
        std::string name;
        int line_number;
        common::SourceLine place;
    };
    // The first definition, in source order, of a name one slip of typing
    // from the name given (common::one_edit_apart); nullptr for none.
    const Definition* one_edit_from(std::string_view name) const;

  private:
    std::vector<Definition> definitions_;
};

}  // namespace translator
