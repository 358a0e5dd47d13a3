#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "common/source_text_reader.h"
#include "common/stop_request.h"
#include "common/text_file_writer.h"
#include "preprocessor/argument_stack.h"
#include "preprocessor/conditional_directives.h"
#include "preprocessor/context_stack.h"
#include "preprocessor/error_reporter.h"
#include "preprocessor/expansion_budget.h"
#include "preprocessor/library_subroutines.h"
#include "preprocessor/line_role.h"
#include "preprocessor/macro_source_reader.h"
#include "preprocessor/macro_table.h"
#include "preprocessor/output_line_map.h"

namespace preprocessor {

// The processing of one run, from the first line of the main input file to
// the end of the subroutine pass: the context loop, Handle line and the
// handlers it dispatches to. It reads and writes through the objects it is
// given, so a test can run it on text in memory.
class MacroProcessor : private ErrorPlaces {
  public:
    // A stop asked for from outside (common::Stopped) is checked every so
    // many lines handled. main_input_name names the main input file in
    // diagnostics.
    MacroProcessor(common::SourceTextReader& main_input, common::TextFileWriter& output,
                   LibraryFiles& libraries, ErrorReporter& errors, const common::StopRequest& stop,
                   std::string main_input_name = "",
                   const common::Dialect& dialect = common::gw_basic());

    // Also records, in the map, where each line written came from. Before
    // run().
    void map_lines_into(common::SourceMap& map);

    // Runs the context loop over the main input file, then the subroutine
    // pass. Errors in the source are reported and counted; file-system
    // failures throw common::FileSystemError.
    void run();

    // Where each error stands, for the error reporter's FILE:LINE lines.
    const ErrorPlaces& error_places() const { return *this; }

  private:
    int call_column() const;
    common::SourceLocation where() const override;
    std::vector<common::Note> expansion_chain() const override;
    // The line just read from the current input file.
    void note_file_line(const common::SourceTextReader& file);

    // The context loop's view of the current input file: the file of the
    // topmost file context, or the main input file when none is left.
    common::SourceTextReader& current_input_file();
    bool reading_main_input() { return &current_input_file() == &main_input_; }

    void end_context();

    // Handle line, for a line read from a file and for a stored body line;
    // both end in the dispatch on the line's first word.
    void handle_line();
    void handle_stored_line(const BodyStore::Line& line);
    void dispatch_line();
    bool expand_stored_line(const BodyStore::Line& line);
    void expand_into_output(const BodyStore::Line& line, bool written);
    void write_line(const std::string& text) {
        output_.write_line(text);
        if (line_map_) {
            line_map_->add_line(current_place_, calls_open(), text);
        }
    }
    // The macro calls whose expansion the line being handled stands in,
    // innermost first, for the line map.
    std::vector<common::MacroCall> calls_open() const;

    void define_macro();
    // The line's scan position stands after its first word, "macro".
    void warn_of_definition_in_body(CurrentLine& line, const std::string& enclosing,
                                    common::SourceLine enclosing_at);
    // The first body line is that of the macro of that name, if defined.
    void call_macro(const std::string& name, std::optional<std::size_t> first_body_line);
    void collect_arguments(const std::string& name);
    void warn_of_unused_arguments(const std::string& name, std::size_t first_body_line,
                                  common::SourceLine call_place);
    void warn_if_unbalanced(std::string_view argument);
    enum class WarningKind { kUnusedArguments, kUnbalancedArgument, kCutLine, kCutLineActs };
    bool first_warning_at(common::SourceLine place, WarningKind kind);
    static std::uint64_t warned_place_key(common::SourceLine place, WarningKind kind);
    // A piece of a line that the reader cut, at the line just read: an
    // error when the line acts as the kind given, else a warning.
    void report_cut_line(std::string_view first_word, std::optional<LineRole::Kind> acting);
    void warn_if_line_ends_mixed(const Context& file_context);
    void open_library();
    // Pushes the next requested subroutine; false when the loop must end.
    bool start_next_subroutine();

    // A push beyond the context stack's capacity, one call too many for one
    // line, or an expansion past the longest, is reported and ends
    // processing in order.
    void stop_with(const Message& message);

    // Counts characters handled for the line; past the budget the run ends.
    bool spend_characters(std::size_t characters);

    common::SourceTextReader& main_input_;
    common::TextFileWriter& output_;
    LibraryFiles& libraries_;
    ErrorReporter& errors_;

    CurrentLine current_;
    // The line being handled is a file's as it was read, for columns.
    bool line_as_read_ = false;
    common::SourcePlaces places_;                      // the main input is file 0
    common::SourceLine current_place_;                 // of the line being handled
    bool calling_ = false;                             // a call's arguments are being read
    bool unbalanced_warned_ = false;                   // for the call being read
    std::unordered_set<std::uint64_t> warned_places_;  // warned_place_key of each
    ContextStack contexts_;
    MacroTable macros_;
    BodyStore bodies_;
    ArgumentStack arguments_;
    ExpansionBudget budget_;
    OutputSwitch output_switch_;
    RequestList requests_;
    std::string substituted_;                  // reused for every substituted line
    std::unique_ptr<OutputLineMap> line_map_;  // only when a map is asked for
    bool stopped_ = false;
    const common::StopRequest& stop_;
    // A check on every line would cost a large run a per cent; a thousand
    // lines take well under a millisecond.
    static constexpr unsigned kLinesBetweenStopChecks = 1024;
    unsigned lines_since_stop_check_ = 0;
};

}  // namespace preprocessor
