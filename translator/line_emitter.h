#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/dialect.h"
#include "translator/diagnostics.h"
#include "translator/label_definitions.h"
#include "translator/label_table.h"
#include "translator/pass_one_lines.h"

namespace translator {

// When a conditional jump is taken: "IF NOT(c) GOTO" when the condition
// fails, "IF(c) GOTO" when it holds.
enum class JumpWhen { kConditionFails, kConditionHolds };

// Whether a scratch line is a label's comment line, which the emitter
// writes as two blanks, an apostrophe and the name: a source line never
// begins with a blank once pass one has trimmed it.
bool is_label_comment(std::string_view text);

// The one writer of the scratch lines. Numbers every line 1, 2, 3, ...,
// writes jumps to generated labels, and adds label definitions to the label
// table: a line label for the line after its label comment line, pending
// generated labels for the next line that is not a label comment line.
class LineEmitter {
  public:
    // Each line keeps the source line it came from: the line pass one
    // handles, as places shows it, unless one is given.
    // Past most_lines lines the program is an error.
    LineEmitter(PassOneLines& scratch, LabelTable& labels, Diagnostics& diagnostics,
                const common::SourcePlaces& places, LabelDefinitions& definitions,
                const common::Dialect& dialect);

    // "IF NOT(" condition ") GOTO @t", or "IF(" ... when the jump is taken
    // as the condition holds. An empty condition is reported and nothing is
    // written.
    void conditional_jump(JumpWhen when, std::string_view condition, int target);
    // An empty line with the trailer "  '" name; defines the name.
    void label_comment(std::string_view name);
    void plain(std::string_view text);
    // A statement joined from several source lines, one per part in order:
    // the first is its origin, the others go to the scratch lines' side list
    // with the number of ":" in the text before each (colons).
    void joined(std::string_view text, std::span<const common::SourceLine> parts,
                std::span<const int> colons);
    // The text (such as "GOTO ") followed by the reference of the target.
    void jump(std::string_view text, int target);

    // The label will stand for the next line that is not a label comment.
    void add_pending(int label);

    // At the end of the source: labels that still wait for a line (a block
    // closed on the last line, a label or procedure head as the last line)
    // get one, a final line that is only a comment ("n '"), so that every
    // jump lands on a line. It comes from the last label or structure
    // statement that left a label waiting.
    void finish();

    // "@" and the digits of the label number, without its sign.
    static std::string reference(int label);
    static void append_reference(std::string& text, int label);

  private:
    enum class LineKind { kStatement, kLabelComment };
    void refuse_comment(std::string_view text);
    void write(LineKind kind, std::string_view text, std::string_view label_name,
               common::SourceLine origin);

    PassOneLines& scratch_;
    LabelTable& labels_;
    Diagnostics& diagnostics_;
    const common::SourcePlaces& places_;
    LabelDefinitions& definitions_;
    const int most_lines_;
    const common::CommentForms& comments_;
    int line_counter_ = 0;
    std::vector<int> pending_labels_;
    bool last_was_label_comment_ = false;
    common::SourceLine waiting_since_;  // the line that last left a label waiting
    // Room reused for every jump line and generated label name, which are
    // built from pieces.
    std::string jump_line_;
    std::string label_name_;
};

}  // namespace translator
