#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/source_text_reader.h"
#include "common/stop_request.h"
#include "common/text_file_writer.h"
#include "preprocessor/call_expander.h"
#include "preprocessor/conditional_directives.h"
#include "preprocessor/context_stack.h"
#include "preprocessor/definition_reader.h"
#include "preprocessor/error_reporter.h"
#include "preprocessor/handled_place.h"
#include "preprocessor/library_loader.h"
#include "preprocessor/library_subroutines.h"
#include "preprocessor/line_warnings.h"
#include "preprocessor/macro_source_reader.h"
#include "preprocessor/macro_table.h"
#include "preprocessor/mapped_output.h"
#include "preprocessor/run_stop.h"
#include "preprocessor/subroutine_pass.h"

namespace preprocessor {

// The processing of one run, from the first line of the main input file to
// the end of the subroutine pass: the context loop and Handle line, which
// dispatches each line to the part that does its job. It reads and writes
// through the objects it is given, so a test can run it on text in memory.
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
    void map_lines_into(common::SourceMap& map) { output_.map_lines_into(map); }

    // Runs the context loop over the main input file, then the subroutine
    // pass. Errors in the source are reported and counted; file-system
    // failures throw common::FileSystemError.
    void run();

    // Where each error stands, for the error reporter's FILE:LINE lines.
    const ErrorPlaces& error_places() const { return *this; }

  private:
    common::SourceLocation where() const override;
    std::vector<common::Note> expansion_chain() const override;

    // The context loop's view of the current input file: the file of the
    // topmost file context, or the main input file when none is left.
    common::SourceTextReader& current_input_file() {
        common::SourceTextReader* file = contexts_.topmost_file();
        return file != nullptr ? *file : main_input_;
    }
    bool reading_main_input() { return &current_input_file() == &main_input_; }

    void end_context();

    // Handle line, for a line read from a file and for a stored body line;
    // both end in the dispatch on the line's first word.
    void handle_line();
    void handle_stored_line(const BodyStore::Line& line);
    void dispatch_line();

    common::SourceTextReader& main_input_;
    ErrorReporter& errors_;
    const common::StopRequest& stop_request_;

    // The parts of the run, in the order they are built: each is given
    // only those above it.
    HandledPlace place_;
    ContextStack contexts_;
    RunStop run_stop_;
    MappedOutput output_;
    LineWarnings warnings_;
    MacroTable macros_;
    BodyStore bodies_;
    OutputSwitch output_switch_;
    DefinitionReader definitions_;
    CallExpander calls_;
    LibraryLoader libraries_;
    SubroutinePass subroutines_;

    CurrentLine current_;
    // The line being handled is a file's as it was read, for columns.
    bool line_as_read_ = false;
    // A check on every line would cost a large run a per cent; a thousand
    // lines take well under a millisecond.
    static constexpr unsigned kLinesBetweenStopChecks = 1024;
    unsigned lines_since_stop_check_ = 0;
};

}  // namespace preprocessor
