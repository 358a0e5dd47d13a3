#include "translator/crunching_sink.h"

#include "common/decimal.h"
#include "translator/comment_removal.h"
#include "translator/statement_text.h"

namespace translator {

std::size_t CrunchingSink::line(int number, std::initializer_list<std::string_view> pieces) {
    incoming_.clear();
    for (const std::string_view piece : pieces) {
        incoming_ += piece;
    }
    // The number, or as many blanks, and one blank before the text.
    const std::size_t text_start = common::DecimalText(number).view().size() + 1;
    const std::string_view whole = incoming_;
    const std::string_view text = without_comment(whole.substr(text_start), rules_.comments);
    // Pass two gives every position one line, in order; labels know
    // positions, and the number written may differ (--number).
    const int position = ++positions_;
    const bool target = labels_.is_target(position);
    if (text.empty() && !target) {
        layout_.add(CrunchLayout::Fate::kDropped);
        return 0;
    }
    // A comment line that a jump still lands on has no line after it that
    // runs: it stays as it is.
    const std::string kept =
        text.empty() ? std::string(whole.substr(text_start)) : rules_.blanks.squeeze(text);
    if (may_join(position, kept)) {
        pending_ += ':';
        take_on(position, kept);
        layout_.add(CrunchLayout::Fate::kJoined);
        return 0;
    }
    flush();
    pending_number_ = number;
    pending_.assign(whole.substr(0, text_start));
    take_on(position, kept);
    layout_.add(CrunchLayout::Fate::kStartsLine);
    return 0;
}

bool CrunchingSink::may_join(int position, std::string_view text) const {
    return rules_.joins_lines && pending_number_ != 0 && !pending_closed_ &&
           !labels_.is_target(position) &&
           pending_listed_ + 1 + text.size() + listed_growth(text) <= rules_.longest_line;
}

// What follows IF runs only when its condition holds, what follows ELSE
// not at all, a comment or DATA would take in what follows, and so would an
// open string.
void CrunchingSink::take_on(int position, std::string_view text) {
    const std::size_t start = pending_.size();
    pending_ += text;
    if (columns_ != nullptr) {
        columns_->written(position, pending_, start);
    }
    pending_listed_ = pending_.size() + listed_growth(pending_);
    pending_closed_ = holds_if(text) || holds_else(text) || holds_comment(text, rules_.comments) ||
                      holds_data(text) || ends_in_string(text);
}

void CrunchingSink::flush() {
    if (pending_number_ != 0) {
        output_.line(pending_number_, {pending_});
        pending_number_ = 0;
    }
}

void CrunchingSink::finish() {
    flush();
    output_.finish();
}

}  // namespace translator
