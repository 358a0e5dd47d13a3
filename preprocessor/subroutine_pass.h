#pragma once

#include <string>

#include "common/source_text_reader.h"
#include "preprocessor/context_stack.h"
#include "preprocessor/error_reporter.h"
#include "preprocessor/handled_place.h"
#include "preprocessor/library_subroutines.h"
#include "preprocessor/macro_table.h"
#include "preprocessor/mapped_output.h"

namespace preprocessor {

// The $$name requests of the run, and the pass after the main input that
// expands each requested macro once, in the order first requested.
class SubroutinePass {
  public:
    SubroutinePass(const MacroTable& macros, ContextStack& contexts,
                   common::SourceTextReader& main_input, ErrorReporter& errors, HandledPlace& place,
                   MappedOutput& output)
        : macros_(macros),
          contexts_(contexts),
          main_input_(main_input),
          errors_(errors),
          place_(place),
          output_(output) {}

    // name is folded. The map notes where a first request stands.
    void request(const std::string& name);
    // Pushes the next requested subroutine; false when the loop must end.
    bool start_next();

  private:
    RequestList requests_;
    const MacroTable& macros_;
    ContextStack& contexts_;
    common::SourceTextReader& main_input_;
    ErrorReporter& errors_;
    HandledPlace& place_;
    MappedOutput& output_;
};

}  // namespace preprocessor
