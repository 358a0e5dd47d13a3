#pragma once

#include <string_view>

namespace translator {

// Anything that can report a missing item: the control stack reports
// unclosed structures through it without knowing where reports go.
class MissingItemReporter {
  public:
    virtual ~MissingItemReporter() = default;
    virtual void missing(std::string_view item) = 0;
};

}  // namespace translator
