// repeat / loop [when c | unless c] ... until c | endl [when c | unless c].
// A loop holds one entry with its top label L, or, with a test at the top,
// an entry with -L below one with the exit label M. The loop record keeps
// +L or -L per loop depth for the closing statement.
#include "translator/keyword_table.h"
#include "translator/structure_translator.h"

namespace translator {
// "when" jumps when the condition fails, "unless" when it holds.
void StructureTranslator::emit_test(std::string_view test_word, std::string_view condition) {
    emitter_.conditional_jump(jump_of_test(test_word), condition, stack_.jump_target);
}

// repeat | loop              -> nothing; L stands for the next line
// repeat when c | loop when c -> IF NOT(c) GOTO @M, which L stands for
void StructureTranslator::open_loop() {
    const std::string test_word = next_test_word();
    const auto depth = static_cast<std::size_t>(++loop_depth_);
    if (loop_record_.size() <= depth) {
        loop_record_.resize(depth + 1);
    }
    stack_.new_label();
    const int top_label = stack_.current.label;
    emitter_.add_pending(top_label);
    if (!is_test_word(test_word)) {
        loop_record_[depth] = top_label;
        return;
    }
    loop_record_[depth] = -top_label;
    stack_.pop();
    push_entry(-top_label);
    stack_.new_label();
    emit_test(test_word, scanner_.rest());
}

// until c -> IF NOT(c) GOTO @L
void StructureTranslator::until_statement() {
    if (loop_depth_ <= 0) {
        diagnostics_.missing(keyword_cell(Keyword::kRepeat));
        return;
    }
    if (!pop_entry_of(Keyword::kRepeat, Keyword::kLoop, Keyword::kRepeat)) {
        return;
    }
    stack_.jump_target = loop_record_[static_cast<std::size_t>(loop_depth_--)];
    emitter_.conditional_jump(JumpWhen::kConditionFails, scanner_.rest(), stack_.jump_target);
}

// endl when c | endl unless c -> IF NOT(c) GOTO @L | IF(c) GOTO @L
// endl (test at the top only) -> GOTO @L; M stands for the next line
void StructureTranslator::endl_statement() {
    if (loop_depth_ <= 0) {
        diagnostics_.missing(keyword_cell(Keyword::kLoop));
        return;
    }
    if (!pop_entry_of(Keyword::kRepeat, Keyword::kLoop, Keyword::kLoop)) {
        return;
    }
    const int popped_label = stack_.current.label;
    const std::string test_word = next_test_word();
    const int record = loop_record_[static_cast<std::size_t>(loop_depth_--)];
    if (record > 0) {
        stack_.jump_target = record;
        if (is_test_word(test_word)) {
            emit_test(test_word, scanner_.rest());
        } else {
            diagnostics_.missing(keyword_cell(Keyword::kWhen));
        }
        return;
    }
    stack_.jump_target = -record;
    if (is_test_word(test_word)) {
        emit_test(test_word, scanner_.rest());
    } else {
        emitter_.jump("GOTO ", stack_.jump_target);
    }
    stack_.pop();
    emitter_.add_pending(popped_label);
}

}  // namespace translator
