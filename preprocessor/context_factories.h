#pragma once

#include <cstddef>
#include <memory>

#include "common/source_text_reader.h"
#include "preprocessor/context_stack.h"

namespace preprocessor {

// The contexts that the context loop pushes, each as its kind starts.

// The main input file's, the first on the stack: no arguments.
Context main_file_context(common::SourceTextReader& file);

// A library file's, which owns the file. It has no arguments of its own: its
// base lies above the arguments of the context that opened it.
Context library_context(std::unique_ptr<common::SourceTextReader> library, const Context& opener);

// A macro call's, from the first line of the body. Its arguments go on the
// stack above those of the calling context.
Context macro_call_context(std::size_t first_body_line, const Context& caller);

// A subroutine's, pushed on the empty stack after the last line: no
// arguments, and the main input file is the current input file again.
Context subroutine_context(std::size_t first_body_line, common::SourceTextReader& main_input);

}  // namespace preprocessor
