#pragma once

#include "preprocessor/error_reporter.h"

namespace preprocessor {

// The end of processing in order: a push beyond the context stack's
// capacity, one call too many for one line, or an expansion past the
// longest, is reported, and the context loop stops at its next turn.
class RunStop {
  public:
    explicit RunStop(ErrorReporter& errors) : errors_(errors) {}

    void stop_with(const common::Message& message) {
        errors_.report(message);
        stopped_ = true;
    }
    bool stopped() const { return stopped_; }

  private:
    ErrorReporter& errors_;
    bool stopped_ = false;
};

}  // namespace preprocessor
