/*
 * Reads the program once, holding comment lines back until a line that runs gives their labels a
 * target. move_labels then looks up each label's line by binary search, so scratch must give its
 * lines in ascending order.
 */
#include "translator/crunch_plan.h"

#include <algorithm>

#include "translator/comment_removal.h"
#include "translator/line_number_words.h"

namespace translator {

CrunchPlan::CrunchPlan(const PassOneLines& scratch, const common::CommentForms& comments) {
    std::vector<int> waiting;  // comment lines since the last line that runs
    scratch.for_each([&](int number, std::string_view text, common::SourceLine) {
        if (without_comment(text, comments).empty()) {
            waiting.push_back(number);
            return;
        }
        for (const int comment_line : waiting) {
            moves_.emplace_back(comment_line, number);
        }
        waiting.clear();
        if (joins_lines_ && reads_line_numbers(text)) {
            joins_lines_ = false;
        }
    });
}

void CrunchPlan::move_labels(LabelTable& labels) const {
    if (moves_.empty()) {
        return;
    }
    labels.move_lines([this](int line) {
        // The 0 sorts before any positive target, so the search stops at the line's own pair.
        const auto found = std::lower_bound(moves_.begin(), moves_.end(), std::make_pair(line, 0));
        return found != moves_.end() && found->first == line ? found->second : line;
    });
}

}  // namespace translator
