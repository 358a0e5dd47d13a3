// when / unless / else / else when / else unless / endw / endu.
// A block holds two entries: the end label A below, the next-alternative
// label on top (0 once a plain else has begun the last alternative).
#include "translator/keyword_table.h"
#include "translator/structure_translator.h"

namespace translator {

// when c   -> IF NOT(c) GOTO @B      unless c -> IF(c) GOTO @B
void StructureTranslator::open_block(JumpWhen when) {
    stack_.new_label();  // A, the end label
    stack_.new_label();  // B, the next alternative
    emitter_.conditional_jump(when, scanner_.rest(), stack_.jump_target);
}

// else [when c | unless c] -> GOTO @A [, IF NOT(c) GOTO @C | IF(c) GOTO @C]
// The previous alternative's label stands for the first line after it.
void StructureTranslator::else_statement() {
    if (!pop_entry_of(Keyword::kWhen, Keyword::kWhen, Keyword::kWhen)) {
        return;
    }
    const int previous_alternative = stack_.current.label;
    stack_.pop();
    const int end_label = stack_.current.label;
    stack_.jump_target = end_label;
    emitter_.jump("GOTO ", end_label);
    emitter_.add_pending(previous_alternative);

    const std::string test_word = next_test_word();
    int next_alternative = 0;
    if (is_test_word(test_word)) {
        next_alternative = stack_.take_label();
        stack_.jump_target = next_alternative;
        emitter_.conditional_jump(jump_of_test(test_word), scanner_.rest(), next_alternative);
    }
    stack_.current.kind = Keyword::kWhen;
    push_entry(end_label);
    push_entry(next_alternative);
}

// endw / endu: nothing written; both labels stand for the next line.
void StructureTranslator::close_block(Keyword kind) {
    if (!pop_entry_of(kind, kind, kind)) {
        return;
    }
    const int next_alternative = stack_.current.label;
    stack_.pop();
    const int end_label = stack_.current.label;
    if (next_alternative > 0) {
        emitter_.add_pending(next_alternative);
    }
    if (end_label > 0) {
        emitter_.add_pending(end_label);
    }
}

}  // namespace translator
