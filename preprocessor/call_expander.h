#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "preprocessor/argument_stack.h"
#include "preprocessor/context_stack.h"
#include "preprocessor/error_reporter.h"
#include "preprocessor/expansion_budget.h"
#include "preprocessor/handled_place.h"
#include "preprocessor/line_warnings.h"
#include "preprocessor/macro_source_reader.h"
#include "preprocessor/macro_table.h"
#include "preprocessor/mapped_output.h"
#include "preprocessor/run_stop.h"

namespace preprocessor {

// Macro calls and what they bring: the arguments of the calls open, their
// substitution into lines, and the budget that bounds what one line may
// expand to.
class CallExpander {
  public:
    CallExpander(const BodyStore& bodies, ContextStack& contexts, ErrorReporter& errors,
                 RunStop& stop, HandledPlace& place, LineWarnings& warnings, MappedOutput& output)
        : bodies_(bodies),
          contexts_(contexts),
          errors_(errors),
          stop_(stop),
          place_(place),
          warnings_(warnings),
          output_(output) {}

    // At each line read from a file, and at the start of a subroutine.
    void start_line() { budget_.start_line(); }
    // Counts characters handled for the line; past the budget the run ends.
    // Inline, as every body line handled is counted.
    bool spend_characters(std::size_t characters) {
        return budget_.spend_characters(characters) || stop_past_budget();
    }

    // $name arguments: pushes a context for the body with the words after
    // the name, on this line and its continuation lines, as arguments. The
    // first body line is that of the macro of that name, if defined;
    // line_as_read: the line is a file's as it was read, for the column.
    void call(const std::string& name, std::optional<std::size_t> first_body_line,
              CurrentLine& line, bool line_as_read);
    // While a call's own arguments are read, the call is not yet an
    // expansion that the line stands in.
    bool reading_arguments() const { return reading_arguments_; }

    // A line read from a file, with the references to the arguments of the
    // top context replaced; false when the run stops.
    bool substitute(CurrentLine& line);
    // A body line expanded into text, held to the longest expansion and to
    // the budget; false when the run stops.
    bool expand(const BodyStore::Line& line, std::string& text);
    // A line that is only written, or dropped, is expanded straight into
    // the output.
    void expand_into_output(const BodyStore::Line& line, bool written);
    // The first character the line's first word begins with, once expanded.
    char first_word_character(const BodyStore::Line& line) const;

    // When the context ends.
    void release_arguments_of(const Context& context) {
        arguments_.release_above(context.argument_base);
    }

  private:
    // Ends the run; false.
    bool stop_past_budget();
    void collect_arguments(const std::string& name, CurrentLine& line);
    // The words from the scan position to the end of the line, each pushed
    // as an argument of the call on top.
    void push_words_of(CurrentLine& line);
    int call_column(const CurrentLine& line, bool line_as_read) const;

    const BodyStore& bodies_;
    ContextStack& contexts_;
    ErrorReporter& errors_;
    RunStop& stop_;
    HandledPlace& place_;
    LineWarnings& warnings_;
    MappedOutput& output_;
    ArgumentStack arguments_;
    ExpansionBudget budget_;
    std::string substituted_;  // reused for every substituted line
    bool reading_arguments_ = false;
};

}  // namespace preprocessor
