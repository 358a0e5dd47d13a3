#pragma once

#include <string>
#include <vector>

#include "translator/keyword_table.h"
#include "translator/missing_item_reporter.h"

namespace translator {

// What one open construct keeps on the control stack: the keyword that
// owns it, the source line it was opened on, and a generated label.
struct ControlEntry {
    Keyword kind = Keyword::kNoKeyword;
    int line = 1;
    int label = 0;
    common::SourceLine opened_at;  // as an editor shows it, for diagnostics
};

// The open structures, innermost on top, and the current entry through
// which handlers and stack operations exchange values. Push, Pop, Push back,
// New label and Close-out are the only ways to change the stack.
class ControlStack {
  public:
    // The working record; Push stores it, Pop fills it.
    ControlEntry current;
    // The generated label that the next jump written goes to.
    int jump_target = 0;

    void push();
    // On an empty stack the kind becomes kStackEmpty, the label -1, and the
    // line stays.
    void pop();
    // Puts back an entry just popped that belongs to another construct; the
    // current line keeps that entry's line for the report that follows.
    void push_back() { push(); }
    // The next generated label becomes the current label and jump target,
    // and is pushed with the current kind and line.
    void new_label();
    // Takes the next generated label number without pushing it.
    int take_label() { return ++label_counter_; }

    // Reports every structure still open, innermost first, and leaves only
    // a bottom entry. The current kind and line are kept.
    void close_out(MissingItemReporter& reporter);
    // Reports the entry just popped as missing its closer, discards the
    // construct's other entries and pops the next one.
    void report_unclosed(MissingItemReporter& reporter);

    std::size_t depth() const { return entries_.size(); }
    // The top entry when it belongs to an open construct, else nullptr.
    const ControlEntry* innermost() const {
        return !entries_.empty() && entries_.back().kind > Keyword::kNoKeyword ? &entries_.back()
                                                                               : nullptr;
    }
    // "kind/line/label" per entry, bottom first: for readable test failures.
    std::string dump() const;

  private:
    std::vector<ControlEntry> entries_;
    int label_counter_ = 0;
};

}  // namespace translator
