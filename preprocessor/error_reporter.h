#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "common/diagnostic_engine.h"
#include "common/error_count.h"
#include "common/run_files.h"
#include "preprocessor/line_role.h"

namespace preprocessor {

// Where the line being handled stands, for the FILE:LINE line of an error:
// the line in a file, or the body line of a macro, and the macro calls that
// expanded it, innermost first.
class ErrorPlaces {
  public:
    virtual ~ErrorPlaces() = default;
    virtual common::SourceLocation where() const = 0;
    virtual std::vector<common::Note> expansion_chain() const = 0;
};

// Report error: counts the error and hands it to the engine, its console
// line "ERR#", the count and the console text in parentheses, its place
// the line being handled. Without an engine attached (tests) errors are
// only counted.
class ErrorReporter {
  public:
    ErrorReporter() = default;

    void attach(common::DiagnosticEngine& engine, const ErrorPlaces& places) {
        engine_ = &engine;
        places_ = &places;
    }

    // Notes given come before those of the expansions; a column, where
    // known, goes with the line's place.
    void report(const common::Message& message, const std::vector<common::Note>& notes = {},
                int column = 0);
    // A warning, on standard error only, at the line being handled.
    void warning(const common::Message& message, const std::vector<common::Note>& notes = {});
    long long count() const { return count_.value(); }

  private:
    bool first_for_its_call(const common::SourceLocation& where, const std::string& text,
                            const std::vector<common::Note>& chain);

    common::DiagnosticEngine* engine_ = nullptr;
    const ErrorPlaces* places_ = nullptr;
    common::ErrorCount count_;
    std::unordered_set<std::string> shown_;  // errors on standard error, with their outer call
};

// The messages whose words depend on more than their caller's names.
namespace messages {

// A library line that names a file being written: the output, the map or
// the make rule.
common::Message library_is_written(std::string_view file_name, common::FileRole role);
// A line that acts, of the kind given, cut by the reader into pieces.
common::Message cut_line_acts(std::string_view first_word, LineRole::Kind kind,
                              std::size_t piece_length);

}  // namespace messages

}  // namespace preprocessor
