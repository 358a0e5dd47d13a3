/*
 * Builds the input contexts that the macro processor pushes, setting the file each reads or
 * inherits and the range of its arguments. Library and macro contexts start from the context below
 * them; the main file's and a subroutine's start at slot 0.
 */
#include "preprocessor/context_factories.h"

#include <utility>

namespace preprocessor {
namespace {

// A context whose arguments, if any, start above those of the one before.
Context context_above(ContextKind kind, const Context& below) {
    // The range starts empty: over a context with base 2 and top 5, both become 5. Releasing above
    // base 5 at the end then leaves the lower context's arguments in place.
    Context context;
    context.kind = kind;
    context.argument_base = below.argument_top;
    context.argument_top = context.argument_base;
    context.input_file = below.input_file;
    context.input_file_number = below.input_file_number;
    return context;
}

}  // namespace

Context main_file_context(common::SourceTextReader& file) {
    Context context;
    context.kind = ContextKind::kFile;
    context.file = &file;
    context.input_file = &file;
    return context;
}

Context library_context(std::unique_ptr<common::SourceTextReader> library, const Context& opener) {
    Context context = context_above(ContextKind::kFile, opener);
    context.library = std::move(library);
    // Taken from the member, as the parameter is null after the move. The pointer stays good when
    // the context itself is moved, since the reader does not move with it.
    context.file = context.library.get();
    context.input_file = context.file;
    return context;
}

Context macro_call_context(std::size_t first_body_line, const Context& caller) {
    Context context = context_above(ContextKind::kMacro, caller);
    context.next_line = first_body_line;
    return context;
}

Context subroutine_context(std::size_t first_body_line, common::SourceTextReader& main_input) {
    Context context;
    context.kind = ContextKind::kMacro;
    context.next_line = first_body_line;
    context.input_file = &main_input;
    return context;
}

}  // namespace preprocessor
