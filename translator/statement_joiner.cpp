#include "translator/statement_joiner.h"

#include <algorithm>
#include <string>

#include "translator/statement_text.h"

namespace translator {
void StatementJoiner::write_statement(std::string_view line, LineEnd end) {
    const bool fits = pending_.size() + line.size() <= join_limit_;
    if (end == LineEnd::kJoinsNext) {
        if (holds_comment(line, comments_)) {
            diagnostics_.report({"comment-in-joined-line"});
        }
        if (fits) {
            take_part(line);
            pending_ += ':';
            return;
        }
        warn_of_split();
        flush_pending();
        emitter_.plain(line);
        return;
    }
    if (!pending_.empty()) {
        if (fits) {
            take_part(line);
            write_pending();
            return;
        }
        warn_of_split();
        flush_pending();
    }
    emitter_.plain(line);
}

// Only a split of a statement that was being joined is worth a word: a
// joining line that alone passes the limit starts nothing to split.
void StatementJoiner::warn_of_split() {
    if (pending_.empty()) {
        return;
    }
    if (holds_if(pending_)) {
        diagnostics_.report({"joined-if-split", {join_limit_}});
        return;
    }
    diagnostics_.warning(places_.current, {"joined-split", {join_limit_}},
                         {{diagnostics_.location(pending_parts_.front()),
                           common::message_text({"joined-statement-begins"})}});
}

void StatementJoiner::flush_pending() {
    if (pending_.empty()) {
        return;
    }
    // Waiting text ends in ":" whenever it is not empty, so no other character can be lost here.
    pending_.pop_back();
    write_pending();
}

void StatementJoiner::end_of_file() {
    if (pending_.empty()) {
        return;
    }
    if (pending_.size() > join_limit_) {
        pending_.pop_back();
    }
    write_pending();
}

// The map tells each part's statement by the colons before it, which pass
// two leaves as they are while it puts numbers in place of labels.
void StatementJoiner::take_part(std::string_view line) {
    pending_parts_.push_back(places_.current);
    pending_colons_.push_back(static_cast<int>(std::count(pending_.begin(), pending_.end(), ':')));
    pending_ += line;
}

void StatementJoiner::write_pending() {
    emitter_.joined(pending_, pending_parts_, pending_colons_);
    pending_.clear();
    pending_parts_.clear();
    pending_colons_.clear();
}

}  // namespace translator
