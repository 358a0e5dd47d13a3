#pragma once

#include <string>
#include <string_view>

#include "common/console.h"
#include "common/dialect.h"
#include "common/error_count.h"
#include "common/stop_request.h"
#include "common/text_file_writer.h"
#include "translator/label_references.h"
#include "translator/label_table.h"
#include "translator/pass_one_lines.h"
#include "translator/word_scanner.h"

namespace translator {

// Pass two: copies the scratch lines one for one to the output, replacing
// label references by line numbers and, under target-only numbering,
// blanking the numbers of lines that no jump leads to.
class PassTwo {
  public:
    // The dialect's keywords are never label references; its longest line
    // is the limit until set_longest_line changes it.
    PassTwo(common::Console& console, LabelTable& labels, common::ErrorCount& errors,
            Numbering numbering, const common::Dialect& dialect = common::gw_basic());

    void run(const PassOneLines& scratch, common::TextFileWriter& output,
             const common::StopRequest& stop);

    // Missing labels and lines too long also go to the engine, at the lines
    // they were written on.
    void report_to(common::DiagnosticEngine& engine, const common::SourcePlaces& places) {
        references_.report_to(engine, places);
        engine_ = &engine;
        places_ = &places;
    }
    void find_columns_with(SourceColumns& columns) { references_.find_columns_with(columns); }

    // The longest line the interpreter takes, its number included.
    void set_longest_line(std::size_t longest) { longest_line_ = longest; }

    // Processes one working line "n text" in place, word by word (exposed
    // for tests).
    void process_line(std::string& line);

  private:
    static bool reads_as_positive_number(std::string_view word);
    // A line the interpreter would refuse to load is an error.
    void check_length(std::string_view number, std::size_t length);

    common::Console& console_;
    common::ErrorCount& errors_;
    common::DiagnosticEngine* engine_ = nullptr;
    const common::SourcePlaces* places_ = nullptr;
    std::size_t longest_line_;

    common::SourceLine origin_;  // of the line being written

    // Writes one scratch line as it goes out: the prefix (its number, or as
    // many blanks), a blank, and the text with its references replaced.
    void write_line(std::string_view number, std::string_view prefix, std::string_view text,
                    common::TextFileWriter& output);
    // The examination of the working line from its current word to its end.
    void replace_references();

    LabelTable& labels_;
    bool target_only_numbering_;
    WordScanner scanner_;
    LabelReferences references_;
    std::string working_line_;  // room for building working lines
};

}  // namespace translator
