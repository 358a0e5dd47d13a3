#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/source_text_reader.h"
#include "preprocessor/context_stack.h"
#include "preprocessor/error_reporter.h"
#include "preprocessor/handled_place.h"
#include "preprocessor/line_role.h"
#include "preprocessor/warned_places.h"

namespace preprocessor {

// The warnings (and the cut-line error) about how a line was read or a call
// written. A call in a macro body is met at every expansion; each of its
// warnings is given once, as a compiler warns of a line once.
class LineWarnings {
  public:
    // piece_length comes from the reader, which cuts every input file's
    // lines alike.
    LineWarnings(ErrorReporter& errors, HandledPlace& place, const common::SourceTextReader& reader)
        : errors_(errors), place_(place), reader_(reader) {}

    // A piece of a line that the reader cut, at the line just read: an
    // error when the line acts as the kind given, else a warning.
    void report_cut_line(std::string_view first_word, std::optional<LineRole::Kind> acting);
    // At the start of a call's arguments.
    void start_call() { unbalanced_warned_ = false; }
    void warn_if_unbalanced(std::string_view argument);
    // highest: the highest argument the body names.
    void warn_of_unused_arguments(const std::string& name, std::size_t highest, std::size_t given,
                                  common::SourceLine call_place);
    void warn_of_missing_arguments(const std::string& name, std::size_t highest, std::size_t given,
                                   common::SourceLine call_place);
    // At the end of a file context.
    void warn_if_line_ends_mixed(const Context& file_context);

  private:
    enum class Kind {
        kUnusedArguments,
        kMissingArguments,
        kUnbalancedArgument,
        kCutLine,
        kCutLineActs
    };
    bool first_warning_at(common::SourceLine place, Kind kind) {
        return warned_places_.mark(place, static_cast<unsigned>(kind));
    }

    ErrorReporter& errors_;
    HandledPlace& place_;
    const common::SourceTextReader& reader_;
    WarnedPlaces warned_places_;
    bool unbalanced_warned_ = false;  // for the call being read
};

}  // namespace preprocessor
