#pragma once

#include <string_view>

#include "common/source_places.h"
#include "translator/keyword_table.h"

namespace translator {

// Anything that can report a missing item: the control stack reports
// unclosed structures through it without knowing where reports go.
class MissingItemReporter {
  public:
    virtual ~MissingItemReporter() = default;
    virtual void missing(std::string_view item) = 0;
    // A construct that the opener began on the line opened_at was never
    // closed; closer is the keyword that would have closed it.
    virtual void unclosed(Keyword opener, Keyword closer, common::SourceLine opened_at) = 0;
    // The second entry of a loop with a test at the top, just reported by
    // unclosed: the console repeats the report, as it always has; it is one
    // fault, so standard error gives it once.
    virtual void unclosed_again(Keyword opener, Keyword closer, common::SourceLine opened_at) = 0;
};

}  // namespace translator
