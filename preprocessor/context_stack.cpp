/*
 * Finds the file being read by walking down from the top past macro contexts; null when no file
 * context is there.
 */
#include "preprocessor/context_stack.h"

namespace preprocessor {

common::SourceTextReader* ContextStack::topmost_file() const {
    for (auto context = contexts_.rbegin(); context != contexts_.rend(); ++context) {
        if (context->kind == ContextKind::kFile) {
            return context->file;
        }
    }
    return nullptr;
}

}  // namespace preprocessor
