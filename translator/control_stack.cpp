/*
 * Keeps the open constructs on a stack and trades values with its callers through one working
 * record, current, which a push copies and a pop overwrites. To close out, it pops the top entry
 * and hands it to report_unclosed, which tells the reporter and leaves the next construct's entry
 * in current. That is what moves the loop on.
 */
#include "translator/control_stack.h"

namespace translator {
namespace {

// The entries a construct holds below the one that names its closer.
int entries_of_construct(Keyword closer) {
    // Counts the pops still due after the first: a when block holds labels A and B, B is already
    // in current, so two pops discard A and load the entry beneath.
    switch (closer) {
        case Keyword::kEndw:
        case Keyword::kEndu:
            return 2;
        case Keyword::kEndc:
            return 3;
        default:
            return 1;
    }
}

}  // namespace

void ControlStack::push() {
    entries_.push_back(current);
}

void ControlStack::pop() {
    if (entries_.empty()) {
        current.kind = Keyword::kStackEmpty;
        current.label = -1;
        return;
    }
    current = entries_.back();
    entries_.pop_back();
}

void ControlStack::new_label() {
    current.label = take_label();
    jump_target = current.label;
    push();
}

void ControlStack::close_out(MissingItemReporter& reporter) {
    const Keyword saved_kind = current.kind;
    const int saved_line = current.line;
    const common::SourceLine saved_place = current.opened_at;
    pop();
    while (current.kind > Keyword::kNoKeyword) {
        report_unclosed(reporter);
    }
    // The entry that ended the loop goes back before the saved kind overwrites current, or the
    // bottom entry would pass for the caller's construct.
    push();
    current.kind = saved_kind;
    current.line = saved_line;
    current.opened_at = saved_place;
}

void ControlStack::report_unclosed(MissingItemReporter& reporter) {
    const Keyword closer = opens_construct(current.kind) ? closer_of(current.kind) : current.kind;
    const ControlEntry reported = current;
    reporter.unclosed(current.kind, closer, current.opened_at);
    for (int pops = entries_of_construct(closer); pops > 0; --pops) {
        pop();
    }
    // A loop with a test at the top keeps its top label, negated, in an
    // entry of its own below, opened on the same line.
    const bool partner = current.kind == reported.kind && current.label < 0 &&
                         current.opened_at.file == reported.opened_at.file &&
                         current.opened_at.line == reported.opened_at.line;
    // An empty stack also gives label -1 and leaves opened_at as it was, so the kind alone tells
    // it from a partner.
    if (partner) {
        reporter.unclosed_again(reported.kind, closer, reported.opened_at);
        pop();
    }
}

std::string ControlStack::dump() const {
    std::string text;
    for (const ControlEntry& entry : entries_) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(static_cast<int>(entry.kind)) + "/" + std::to_string(entry.line) +
                "/" + std::to_string(entry.label);
    }
    return text;
}

}  // namespace translator
