#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "common/source_places.h"
#include "common/source_text_reader.h"

namespace preprocessor {

enum class ContextKind { kFile, kMacro };

// One input context: a file being read, or a macro body being expanded.
struct Context {
    ContextKind kind = ContextKind::kFile;
    // File contexts: the file read; for a library, owned by the context.
    common::SourceTextReader* file = nullptr;
    // The current input file while this context is on top: a file context's
    // own, which the macro contexts above it inherit. Kept in every context,
    // it is known without a search of the stack for every line written.
    common::SourceTextReader* input_file = nullptr;
    std::unique_ptr<common::SourceTextReader> library;
    // Macro contexts: the body store number of the next line to take.
    std::size_t next_line = 0;
    // The slot just below this context's arguments, and its last one.
    std::size_t argument_base = 0;
    std::size_t argument_top = 0;
    // For diagnostics: the number of the current input file among the files
    // read, and for a macro call, the macro and the line that called it.
    // The macro is known by the first line of its body, so that a call costs
    // no copy of its name; the name is looked up only for a diagnostic.
    int input_file_number = 0;
    std::size_t macro_first_line = 0;  // 0 for contexts that are no call
    common::SourceLine called_at;
};

// The stack of input contexts. Its capacity (the dialect's most contexts)
// stays as the guard against a macro or library that takes itself in
// without end.
class ContextStack {
  public:
    explicit ContextStack(std::size_t capacity) : capacity_(capacity) {}

    std::size_t capacity() const { return capacity_; }
    bool empty() const { return contexts_.empty(); }
    bool full() const { return contexts_.size() >= capacity_; }
    Context& top() { return contexts_.back(); }

    // The caller has checked full().
    void push(Context context) { contexts_.push_back(std::move(context)); }
    void pop() { contexts_.pop_back(); }

    // The file of the topmost file context; nullptr when there is none.
    common::SourceTextReader* topmost_file() const {
        return contexts_.empty() ? nullptr : contexts_.back().input_file;
    }

    // The contexts, the bottom one first.
    const std::vector<Context>& all() const { return contexts_; }

  private:
    std::size_t capacity_;
    std::vector<Context> contexts_;
};

}  // namespace preprocessor
