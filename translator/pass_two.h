#pragma once

#include "common/console.h"
#include "common/stop_request.h"
#include "common/text_file_writer.h"
#include "translator/error_count.h"
#include "translator/label_references.h"
#include "translator/label_table.h"
#include "translator/scratch_lines.h"
#include "translator/word_scanner.h"

namespace translator {

// Pass two: copies the scratch lines one for one to the output, replacing
// label references by line numbers and, under target-only numbering,
// blanking the numbers of lines that no jump leads to.
class PassTwo {
  public:
    PassTwo(common::Console& console, LabelTable& labels, ErrorCount& errors, Numbering numbering);

    void run(const ScratchLines& scratch, common::TextFileWriter& output,
             const common::StopRequest& stop);

    // Processes one working line in place (exposed for tests).
    void process_line(std::string& line);

  private:
    static bool reads_as_positive_number(std::string_view word);

    LabelTable& labels_;
    bool target_only_numbering_;
    WordScanner scanner_;
    LabelReferences references_;
};

}  // namespace translator
