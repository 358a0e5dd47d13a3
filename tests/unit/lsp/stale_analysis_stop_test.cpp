#include "lsp/stale_analysis_stop.h"

#include <gtest/gtest.h>

#include <chrono>

namespace lsp {
namespace {

class InputAfter : public PendingInput {
  public:
    explicit InputAfter(int looks) : looks_until_input_(looks) {}
    bool waiting() const override { return --looks_until_input_ < 0; }

  private:
    mutable int looks_until_input_;
};

// The analysis runs on while nothing new came, and stops at the first
// check once new input waits.
TEST(StaleAnalysisStop, StopsAtNewInputOnly) {
    const InputAfter never(1 << 30);
    const StaleAnalysisStop running(never);
    for (int line = 0; line < 100000; ++line) {
        running.check();
    }
    const InputAfter waiting(0);
    const StaleAnalysisStop stale(waiting);
    EXPECT_THROW(stale.check(), common::Stopped);
}

// Input that comes later is seen within a few milliseconds of checks.
TEST(StaleAnalysisStop, SeesInputThatComesDuringTheAnalysis) {
    const InputAfter after_one_look(1);
    const StaleAnalysisStop stop(after_one_look);
    stop.check();
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool stopped = false;
    while (!stopped && std::chrono::steady_clock::now() < give_up) {
        try {
            stop.check();
        } catch (const common::Stopped&) {
            stopped = true;
        }
    }
    EXPECT_TRUE(stopped);
}

}  // namespace
}  // namespace lsp
