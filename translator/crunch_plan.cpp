#include "translator/crunch_plan.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/fold_case.h"
#include "translator/comment_removal.h"

namespace translator {
namespace {

// The words whose runs show the line numbers, found in any letter case
// outside strings, also within a longer name (the interpreter reads
// "IFERL=9" as IF ERL = 9): a name such as "MERLIN" only costs the joins.
constexpr std::array<std::string_view, 2> kLineNumberWords = {"erl", "tron"};

bool reads_line_numbers(std::string_view text) {
    std::string folded = common::fold_case(text);
    bool in_string = false;
    for (char& c : folded) {
        if (c == '"') {
            in_string = !in_string;
        } else if (in_string) {
            c = '"';
        }
    }
    return std::any_of(
        kLineNumberWords.begin(), kLineNumberWords.end(),
        [&folded](std::string_view word) { return folded.find(word) != std::string::npos; });
}

}  // namespace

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
        const auto found = std::lower_bound(moves_.begin(), moves_.end(), std::make_pair(line, 0));
        return found != moves_.end() && found->first == line ? found->second : line;
    });
}

}  // namespace translator
