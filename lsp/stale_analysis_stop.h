#pragma once

#include "common/stop_request.h"
#include "lsp/pending_input.h"

namespace lsp {

// Stops an analysis once the client has sent something new: a newer
// change would make its diagnostics stale, and a request waits for it.
// The input is looked at every few hundred lines the runs handle, so that
// asking costs little beside the lines' own work.
class StaleAnalysisStop : public common::StopRequest {
  public:
    explicit StaleAnalysisStop(const PendingInput& input) : input_(input) {}

    void check() const override;

  private:
    static constexpr int kChecksBetweenLooks = 256;

    const PendingInput& input_;
    mutable int checks_until_look_ = kChecksBetweenLooks;
};

}  // namespace lsp
