#pragma once

#include <string_view>

#include "common/console.h"
#include "translator/error_count.h"
#include "translator/label_table.h"
#include "translator/word_scanner.h"

namespace translator {

// Replaces the label references of one working line in pass two: the word
// after RESTORE, RESUME, RETURN, GOTO or GOSUB (or any 4- to 7-character
// piece of "restore.resume.return.goto.gosub"), and after "on" every word to
// the end of the line. Each name not in the label table is reported.
class LabelReferences {
  public:
    LabelReferences(WordScanner& scanner, const LabelTable& labels, ErrorCount& errors,
                    common::Console& console);

    // False when no word of the line can be a reference keyword, so that the
    // line needs no examination: every keyword holds four characters in a row
    // of the keyword text. True may be a false alarm; false never is.
    static bool may_hold_reference(std::string_view line);

    // Called at the start of each working line.
    void start_line() { on_flag_ = false; }
    // Examines the current word of the scanner; may take further words,
    // rewrite the working line and move the scan position.
    void examine();

  private:
    enum class Mode { kSingle, kOnList };

    void resolve_on_list();
    void resolve(Mode mode);

    WordScanner& scanner_;
    const LabelTable& labels_;
    ErrorCount& errors_;
    common::Console& console_;
    bool on_flag_ = false;
    std::string rebuilt_;
};

}  // namespace translator
