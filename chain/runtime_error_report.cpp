/*
 * Reports an error of the running program at the source place it came from. The BASIC line is
 * looked up in the map, origin_of turns the entry into a place with notes, and a DiagnosticEngine
 * writes them out.
 */
#include "chain/runtime_error_report.h"

#include "chain/import_origin.h"
#include "chain/line_origin.h"
#include "common/diagnostic_engine.h"

namespace chain {

void report_runtime_error(const common::RunEnvironment& environment, const common::SourceMap& map,
                          const std::string& program, int basic_line,
                          const common::Message& message) {
    const common::MapEntry* entry = map.find_numbered(basic_line);
    LineOrigin origin;
    if (entry != nullptr && !entry->from.empty()) {
        origin = origin_of(map, *entry, "BASIC line " + std::to_string(basic_line),
                           imported_line_notes(environment.files));
    } else {
        origin.where = {program, basic_line, 0};
    }
    common::DiagnosticEngine diagnostics(environment.errors, environment.diagnostics,
                                         common::WarningPolicy::kReport);
    diagnostics.report(origin.where, message, origin.notes);
}

common::Message runtime_error_message(const RuntimeError& error) {
    return {"runtime-error", {error.message, error.line}};
}

}  // namespace chain
