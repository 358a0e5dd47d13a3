#include "lsp/stale_analysis_stop.h"

#include <gtest/gtest.h>

namespace lsp {
namespace {

class InputAfter : public PendingInput {
  public:
    explicit InputAfter(int looks) : looks_until_input_(looks) {}
    bool waiting() const override { return --looks_until_input_ < 0; }

  private:
    mutable int looks_until_input_;
};

// The analysis runs on while nothing new came, and stops within a few
// hundred lines of new input.
TEST(StaleAnalysisStop, StopsSoonAfterNewInputOnly) {
    const InputAfter never(1 << 30);
    const StaleAnalysisStop running(never);
    for (int line = 0; line < 100000; ++line) {
        running.check();
    }
    const InputAfter soon(0);
    const StaleAnalysisStop stale(soon);
    int lines = 0;
    try {
        for (; lines < 100000; ++lines) {
            stale.check();
        }
        FAIL() << "not stopped";
    } catch (const common::Stopped&) {
        EXPECT_LT(lines, 1000);
    }
}

}  // namespace
}  // namespace lsp
