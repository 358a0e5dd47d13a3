#include "translator/control_stack.h"

#include "translator/keyword_table.h"

namespace translator {

void ControlStack::push() {
    entries_.push_back(current);
}

void ControlStack::pop() {
    if (entries_.empty()) {
        current.kind = -1;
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
    const int saved_kind = current.kind;
    const int saved_line = current.line;
    pop();
    while (current.kind > 0) {
        report_unclosed(reporter);
    }
    push();
    current.kind = saved_kind;
    current.line = saved_line;
}

void ControlStack::report_unclosed(MissingItemReporter& reporter) {
    const int closer = current.kind <= kBreak ? closer_of(current.kind) : current.kind;
    reporter.missing(keyword_cell(closer));
    int pops = 1;
    if (closer == kEndw || closer == kEndu) {
        pops = 2;
    } else if (closer == kEndc) {
        pops = 3;
    }
    for (int i = 0; i < pops; ++i) {
        pop();
    }
}

std::string ControlStack::dump() const {
    std::string text;
    for (const ControlEntry& entry : entries_) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(entry.kind) + "/" + std::to_string(entry.line) + "/" +
                std::to_string(entry.label);
    }
    return text;
}

}  // namespace translator
