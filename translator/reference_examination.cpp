#include "translator/reference_examination.h"

#include "common/fold_case.h"
#include "translator/statement_text.h"

namespace translator {
ReferenceExamination::ReferenceExamination(const LabelTable& labels, common::ErrorCount& errors,
                                           common::Console& console, const common::Dialect& dialect)
    : references_(scanner_, labels, errors, console, dialect) {}

std::string_view ReferenceExamination::line(std::string_view number, std::string_view text,
                                            common::SourceLine origin) {
    // The working line starts with the number, which is no word that the
    // references act on and so never rewritten.
    working_line_.assign(number);
    working_line_ += ' ';
    working_line_ += text;
    scanner_.adopt_line(working_line_);
    references_.start_line(origin, text, number.size() + 1);
    scanner_.scan();
    replace_references();
    return scanner_.line();
}

// Comments and the items of DATA statements hold no references: the scan
// stops at a comment and passes over a DATA statement.
void ReferenceExamination::replace_references() {
    const auto comment = [this] {
        const std::string_view line = scanner_.line();
        const std::size_t text_start = line.find(' ');
        if (text_start == std::string_view::npos) {
            return std::string_view::npos;
        }
        const std::size_t in_text = comment_start(line.substr(text_start + 1));
        return in_text == std::string_view::npos ? in_text : text_start + 1 + in_text;
    };
    std::size_t comment_at = comment();  // once: the line changes only before it
    bool statement_start = false;        // the first word is the line number
    bool in_data = false;
    while (scanner_.word_start() <= static_cast<int>(scanner_.line().size())) {
        if (static_cast<std::size_t>(scanner_.word_start() - 1) >= comment_at) {
            return;
        }
        const std::string_view word = scanner_.word();
        in_data = in_data || (statement_start && common::equals_folded(word, "data"));
        // A word that may be acted on begins with a letter, so is no number.
        if (!in_data && !word.empty() && LabelReferences::may_act_on(word)) {
            const std::size_t size_before = scanner_.line().size();
            references_.examine();
            // A replacement, always before the comment, moves the comment.
            if (comment_at != std::string_view::npos) {
                comment_at = comment_at + scanner_.line().size() - size_before;
            }
        }
        statement_start = scanner_.colon() || scanner_.word_start() == 1;
        in_data = in_data && !scanner_.colon();
        scanner_.scan();
    }
}

}  // namespace translator
