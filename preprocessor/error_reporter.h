#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"
#include "common/diagnostic_engine.h"
#include "common/error_count.h"
#include "common/run_files.h"
#include "preprocessor/line_role.h"

namespace preprocessor {

// An error's two texts: the console's, as the program always wrote it, and
// the one for the FILE:LINE line on standard error.
struct Message {
    std::string console;
    std::string explanation;
};

// Where the line being handled stands, for the FILE:LINE line of an error:
// the line in a file, or the body line of a macro, and the macro calls that
// expanded it, innermost first.
class ErrorPlaces {
  public:
    virtual ~ErrorPlaces() = default;
    virtual common::SourceLocation where() const = 0;
    virtual std::vector<common::Note> expansion_chain() const = 0;
};

// Report error: counts the error and prints "ERR#", the count and the
// message in parentheses. With an engine attached, every error is also a
// FILE:LINE line there, and the engine's count is the run's.
class ErrorReporter {
  public:
    explicit ErrorReporter(common::Console& console) : console_(console) {}

    void attach(common::DiagnosticEngine& engine, const ErrorPlaces& places) {
        engine_ = &engine;
        places_ = &places;
    }

    // Notes given come before those of the expansions; a column, where
    // known, goes with the line's place.
    void report(const Message& message, const std::vector<common::Note>& notes = {},
                int column = 0);
    // A warning, on standard error only, at the line being handled.
    void warning(common::WarningId id, const std::string& text,
                 const std::vector<common::Note>& notes = {});
    long long count() const { return count_.value(); }

  private:
    common::Console& console_;
    common::DiagnosticEngine* engine_ = nullptr;
    const ErrorPlaces* places_ = nullptr;
    common::ErrorCount count_;
};

// The texts of every error message, in one place.
namespace messages {

Message macro_not_defined(std::string_view name);
// A definition that the end of its input file ended, with no "endm"; one
// that an expansion started read the lines after the call.
Message macro_without_endm(std::string_view name, bool started_by_expansion);
Message illegal_operator(std::string_view op);
Message library_not_found(std::string_view file_name);
Message subroutine_not_found(std::string_view name);
// A library line that names a file being written: the output, the map or
// the make rule.
Message library_is_written(std::string_view file_name, common::FileRole role);
// A push beyond the capacity of the context stack.
// most: how many contexts may be open at once.
Message macro_nested_too_deeply(std::string_view name, std::size_t most);
Message library_nested_too_deeply(std::string_view file_name, std::size_t most);
Message expansion_too_long(std::size_t longest);
Message line_expands_too_far(std::size_t most_characters);
Message macro_expands_too_far(std::string_view name, std::size_t most_calls);
// A line that acts, of the kind given, cut by the reader into pieces.
Message cut_line_acts(std::string_view first_word, LineRole::Kind kind, std::size_t piece_length);

}  // namespace messages

}  // namespace preprocessor
