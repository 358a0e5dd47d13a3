/*
 * Attaches the line map to the output and gathers the macro calls open at the current line.
 * calls_open needs the map that map_lines_into creates.
 */
#include "preprocessor/mapped_output.h"

namespace preprocessor {

void MappedOutput::map_lines_into(common::SourceMap& map) {
    map_ = std::make_unique<OutputLineMap>(map);
    map_->note_file(0, place_.location({0, 0}).file);
}

std::vector<common::MacroCall> MappedOutput::calls_open() const {
    std::vector<common::MacroCall> calls;
    const std::vector<Context>& contexts = contexts_.all();
    // Walked from the back, since the innermost context stands last; the calls beneath follow as
    // the outermost.
    for (auto context = contexts.rbegin(); context != contexts.rend(); ++context) {
        if (context->kind == ContextKind::kMacro && context->macro_first_line != 0) {
            calls.push_back(map_->call(context->macro_first_line, context->called_at));
        }
    }
    const std::vector<common::MacroCall>& beneath = map_->calls_beneath();
    calls.insert(calls.end(), beneath.begin(), beneath.end());
    return calls;
}

}  // namespace preprocessor
