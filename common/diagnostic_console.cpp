/*
 * Sends a record's one console text to the console first, then to the optional listing, unchanged.
 */
#include "common/diagnostic_console.h"

namespace common {

void DiagnosticConsole::consume(const Diagnostic& diagnostic) {
    if (diagnostic.console.empty()) {
        return;
    }
    console_.print_line(diagnostic.console);
    if (listing_ != nullptr) {
        listing_->write_line(diagnostic.console);
    }
}

}  // namespace common
