#pragma once

#include <string>
#include <vector>

#include "common/error_count.h"
#include "common/file_system.h"
#include "common/run_files.h"
#include "common/source_places.h"
#include "common/stop_request.h"
#include "common/text_file_writer.h"
#include "translator/control_stack.h"
#include "translator/diagnostics.h"
#include "translator/label_table.h"
#include "translator/line_emitter.h"
#include "translator/line_preparation.h"
#include "translator/pass_one_lines.h"
#include "translator/source_reader.h"
#include "translator/statement_joiner.h"
#include "translator/structure_translator.h"
#include "translator/word_scanner.h"

namespace translator {

// Where pass one reads from: the input file and the include files it
// names, never a file the run is writing; whether to stop early; and the
// dialect whose limits and words the lines are read by.
struct PassOneSources {
    const common::FileSystem& files;
    const common::RunFiles& written;
    std::string input_name;
    const common::StopRequest& stop;
    const common::Dialect& dialect;
    IncludeSearch includes = {};
    MarkedComments marked_comments = MarkedComments::kDropped;
};

// What pass one writes: the numbered scratch lines, the label table, the
// error listing (none when nullptr), the count of errors, and every
// diagnostic as FILE:LINE lines.
struct PassOneProducts {
    PassOneLines& scratch;
    common::TextFileWriter* listing;
    LabelTable& labels;
    common::ErrorCount& errors;
    common::DiagnosticEngine& diagnostics;
};

// Pass one: reads the input file with its include files line by line and
// writes the numbered scratch lines, the label table and the error listing.
class PassOne {
  public:
    PassOne(const PassOneSources& sources, const PassOneProducts& products);

    void run();

    const std::vector<std::string>& included_files() const { return reader_.included_files(); }
    // The files read, by number, for the source lines that scratch lines keep.
    const common::SourcePlaces& places() const { return places_; }
    const LabelDefinitions& label_definitions() const { return definitions_; }
    long long console_only_errors() const { return diagnostics_.console_only_errors(); }

  private:
    // Every line of three or more characters is numbered and listed after
    // it has been handled.
    void handle_line(const std::string& raw);
    void handle_statement(PreparedLine& prepared);
    void handle_include(std::string_view first_word);
    // Where the line just read stands, and whether the reader cut it.
    void note_line_read(const std::string& raw);
    void warn_if_code(const std::string& raw);
    void warn_of_label_traps(std::string_view name, std::string_view rest);
    void warn_of_statement_traps(std::string_view first_word);
    bool assigns() const;
    // At the end of each file: a joined statement never crosses it, and no
    // structure stays open across it.
    void end_file();

    const common::Dialect& dialect_;
    const MarkedComments marked_comments_;
    common::SourcePlaces places_;
    LabelDefinitions definitions_;
    ControlStack stack_;
    std::string procedure_name_;
    Diagnostics diagnostics_;
    LineEmitter emitter_;
    StatementJoiner joiner_;
    WordScanner scanner_;
    StructureTranslator structures_;
    SourceReader reader_;
    const common::StopRequest& stop_;
    PreparedLine prepared_;  // reused for every line
    int source_line_number_ = 0;
    bool stopped_ = false;  // the include nesting limit ended the pass
    bool piece_was_full_ = false;
    int warned_cut_line_ = 0;
};

}  // namespace translator
