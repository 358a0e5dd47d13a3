#pragma once

#include <string>
#include <string_view>

#include "common/dialect.h"
#include "common/error_count.h"
#include "common/stop_request.h"
#include "translator/label_table.h"
#include "translator/line_numbering.h"
#include "translator/output_sink.h"
#include "translator/pass_one_lines.h"
#include "translator/reference_examination.h"

namespace translator {

// Pass two: copies the scratch lines one for one to the sink, replacing
// label references by line numbers and, under target-only numbering,
// blanking the numbers of lines that no jump leads to.
class PassTwo {
  public:
    // The dialect's keywords are never label references; its longest line
    // is the limit until set_longest_line changes it.
    PassTwo(LabelTable& labels, common::ErrorCount& errors, Numbering numbering,
            const common::Dialect& dialect = common::gw_basic());

    void run(const PassOneLines& scratch, OutputSink& output, const common::StopRequest& stop);

    // Missing labels and lines too long also go to the engine, at the lines
    // they were written on.
    void report_to(common::DiagnosticEngine& engine, const common::SourcePlaces& places) {
        examination_.report_to(engine, places);
        engine_ = &engine;
        places_ = &places;
    }
    void find_columns_with(SourceColumns& columns) { examination_.find_columns_with(columns); }
    // Where a missing label finds the defined one it was likely meant as.
    void suggest_labels_from(const LabelDefinitions& definitions) {
        examination_.suggest_labels_from(definitions);
    }

    // The numbers the lines are written under, and label references
    // resolved to; 1, 2, 3, ... until this is called.
    void number_with(const LineNumbering& numbering) {
        numbering_ = &numbering;
        examination_.number_with(numbering);
    }

    // The longest line the interpreter takes, its number included.
    void set_longest_line(std::size_t longest) { longest_line_ = longest; }

  private:
    // A line the interpreter would refuse to load is an error.
    void check_length(std::string_view number, std::size_t length);
    // Numbers past the interpreter's last are one error, at the first line
    // that would take one.
    void report_numbers_run_out(long long number);

    common::ErrorCount& errors_;
    common::DiagnosticEngine* engine_ = nullptr;
    const common::SourcePlaces* places_ = nullptr;
    std::size_t longest_line_;
    long long highest_number_;
    bool numbers_ran_out_ = false;
    EvenNumbering positional_;
    const LineNumbering* numbering_ = &positional_;

    common::SourceLine origin_;  // of the line being written

    // Writes one scratch line as it goes out: the prefix (its number, or as
    // many blanks), a blank, and the text with its references replaced.
    void write_line(int value, std::string_view number, std::string_view prefix,
                    std::string_view text, OutputSink& output);

    LabelTable& labels_;
    bool target_only_numbering_;
    const common::CommentForms& comments_;
    ReferenceExamination examination_;
};

}  // namespace translator
