#include "translator/reference_examination.h"

#include "common/fold_case.h"
#include "translator/statement_text.h"

namespace translator {
ReferenceExamination::ReferenceExamination(const LabelTable& labels, common::ErrorCount& errors,
                                           const common::Dialect& dialect)
    : references_(scanner_, labels, errors, dialect), comments_(dialect.comments) {}

std::string_view ReferenceExamination::line(std::string_view number, std::string_view text,
                                            common::SourceLine origin) {
    // The working line starts with the number, which is no word that the
    // references act on and so never rewritten, nor scanned: the first scan
    // starts at the blank after it, where a scan of it would have ended.
    working_line_.assign(number);
    working_line_ += ' ';
    working_line_ += text;
    scanner_.adopt_line(working_line_);
    const std::size_t text_start = number.size() + 1;
    references_.start_line(origin, text, text_start);
    scanner_.set_position(static_cast<int>(number.size()) + 1);
    scanner_.scan();
    replace_references(text_start);
    return scanner_.line();
}

// Comments and the items of DATA statements hold no references: the scan
// stops at a comment and passes over a DATA statement.
void ReferenceExamination::replace_references(std::size_t text_start) {
    // Once: the line changes only before the comment.
    const std::size_t in_text = comment_start(scanner_.line().substr(text_start), comments_);
    std::size_t comment_at = in_text == std::string_view::npos ? in_text : text_start + in_text;
    bool statement_start = true;
    bool in_data = false;
    while (scanner_.word_start() <= static_cast<int>(scanner_.line().size())) {
        if (static_cast<std::size_t>(scanner_.word_start() - 1) >= comment_at) {
            return;
        }
        const std::string_view word = scanner_.word();
        in_data = in_data || (statement_start && common::equals_folded(word, "data"));
        // A word that may be acted on begins with a letter, so is no number.
        if (!in_data && LabelReferences::may_act_on(word)) {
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
