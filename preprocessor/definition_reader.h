#pragma once

#include <set>
#include <string>
#include <utility>

#include "common/source_text_reader.h"
#include "preprocessor/context_stack.h"
#include "preprocessor/error_reporter.h"
#include "preprocessor/handled_place.h"
#include "preprocessor/line_warnings.h"
#include "preprocessor/macro_source_reader.h"
#include "preprocessor/macro_table.h"
#include "preprocessor/mapped_output.h"

namespace preprocessor {

// macro name ... endm: stores the body of a definition, read from the
// current input file, and warns where an "endm" looks missing.
class DefinitionReader {
  public:
    DefinitionReader(MacroTable& macros, BodyStore& bodies, const ContextStack& contexts,
                     ErrorReporter& errors, HandledPlace& place, LineWarnings& warnings,
                     MappedOutput& output)
        : macros_(macros),
          bodies_(bodies),
          contexts_(contexts),
          errors_(errors),
          place_(place),
          warnings_(warnings),
          output_(output) {}

    // The line's scan position stands after its first word, "macro"; the
    // body is read from file.
    void read(CurrentLine& macro_line, common::SourceTextReader& file);

  private:
    void warn_of_definition_in_body(CurrentLine& line, const std::string& enclosing,
                                    common::SourceLine enclosing_at);

    MacroTable& macros_;
    BodyStore& bodies_;
    const ContextStack& contexts_;
    ErrorReporter& errors_;
    HandledPlace& place_;
    LineWarnings& warnings_;
    MappedOutput& output_;
    std::set<std::pair<int, int>> reported_without_endm_;  // file, line of each "macro" line
};

}  // namespace preprocessor
