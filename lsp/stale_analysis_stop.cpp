#include "lsp/stale_analysis_stop.h"

namespace lsp {

void StaleAnalysisStop::check() const {
    if (--checks_until_look_ > 0) {
        return;
    }
    checks_until_look_ = kChecksBetweenLooks;
    if (input_.waiting()) {
        throw common::Stopped{0};
    }
}

}  // namespace lsp
