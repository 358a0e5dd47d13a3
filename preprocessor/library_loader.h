#pragma once

#include <string>

#include "preprocessor/context_stack.h"
#include "preprocessor/error_reporter.h"
#include "preprocessor/handled_place.h"
#include "preprocessor/library_subroutines.h"
#include "preprocessor/mapped_output.h"
#include "preprocessor/run_stop.h"

namespace preprocessor {

// library name: pushes the file as a context of its own, whose definitions
// and requests are read in place; nothing of it reaches the output.
class LibraryLoader {
  public:
    LibraryLoader(LibraryFiles& libraries, ContextStack& contexts, ErrorReporter& errors,
                  RunStop& stop, HandledPlace& place, MappedOutput& output)
        : libraries_(libraries),
          contexts_(contexts),
          errors_(errors),
          stop_(stop),
          place_(place),
          output_(output) {}

    // word: the name as written, perhaps without its extension.
    void open(const std::string& word);

  private:
    LibraryFiles& libraries_;
    ContextStack& contexts_;
    ErrorReporter& errors_;
    RunStop& stop_;
    HandledPlace& place_;
    MappedOutput& output_;
};

}  // namespace preprocessor
