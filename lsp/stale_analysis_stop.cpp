/*
 * Polls for new input at most once per interval and abandons the analysis by throwing.
 */
#include "lsp/stale_analysis_stop.h"

namespace lsp {

void StaleAnalysisStop::check() const {
    const auto now = std::chrono::steady_clock::now();
    if (now < next_look_) {
        return;
    }
    next_look_ = now + kBetweenLooks;
    if (input_.waiting()) {
        throw common::Stopped{0};
    }
}

}  // namespace lsp
