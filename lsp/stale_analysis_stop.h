#pragma once

#include <chrono>

#include "common/stop_request.h"
#include "lsp/pending_input.h"

namespace lsp {

// Stops an analysis once the client has sent something new: a newer
// change would make its diagnostics stale, and a request waits for it.
// The input is looked at on the first check and then at most every few
// milliseconds, by the clock rather than by the count of checks, as wode
// checks once per thousand lines and kirn once per line.
class StaleAnalysisStop : public common::StopRequest {
  public:
    explicit StaleAnalysisStop(const PendingInput& input) : input_(input) {}

    void check() const override;

  private:
    static constexpr std::chrono::milliseconds kBetweenLooks{2};

    const PendingInput& input_;
    mutable std::chrono::steady_clock::time_point next_look_{};
};

}  // namespace lsp
