// switch operand / case value / break / endc. A switch holds three entries:
// an unused label, the exit label, and on top the next-case label that the
// next case's test line will bear.
#include "translator/keyword_table.h"
#include "translator/structure_translator.h"

namespace translator {

// switch operand -> nothing written
void StructureTranslator::switch_statement() {
    const std::string_view operand = scanner_.rest();
    if (operand.empty()) {
        diagnostics_.missing("operand");
        return;
    }
    stack_.new_label();
    stack_.new_label();
    stack_.new_label();
    const auto depth = static_cast<std::size_t>(++switch_depth_);
    if (operands_.size() <= depth) {
        operands_.resize(depth + 1);
    }
    operands_[depth] = std::string(operand);
}

// case value -> IF(operand<>value) GOTO @N; the previous next-case label
// stands for this test line
void StructureTranslator::case_statement() {
    stack_.pop();
    if (stack_.current.kind != Keyword::kSwitch || switch_depth_ <= 0) {
        stack_.push_back();
        diagnostics_.missing(keyword_cell(Keyword::kSwitch));
        return;
    }
    const std::string_view value = scanner_.rest();
    if (value.empty()) {
        stack_.push_back();
        diagnostics_.missing("operand");
        return;
    }
    emitter_.add_pending(stack_.current.label);
    stack_.new_label();
    std::string test = "IF(" + operands_[static_cast<std::size_t>(switch_depth_)] + "<>";
    test += value;
    test += ") GOTO ";
    emitter_.jump(test, stack_.jump_target);
}

// break -> GOTO @exit
void StructureTranslator::break_statement() {
    if (!pop_entry_of(Keyword::kSwitch, Keyword::kSwitch, Keyword::kSwitch)) {
        return;
    }
    const int next_case = stack_.current.label;
    stack_.pop();
    const int exit_label = stack_.current.label;
    stack_.jump_target = exit_label;
    emitter_.jump("GOTO ", exit_label);
    stack_.current.kind = Keyword::kSwitch;
    push_entry(exit_label);
    push_entry(next_case);
}

// endc -> nothing written; the next-case and exit labels stand for the
// next line
void StructureTranslator::endc_statement() {
    if (!pop_entry_of(Keyword::kSwitch, Keyword::kSwitch, Keyword::kSwitch)) {
        return;
    }
    const int next_case = stack_.current.label;
    stack_.pop();
    const int exit_label = stack_.current.label;
    stack_.pop();
    if (next_case > 0) {
        emitter_.add_pending(next_case);
    }
    if (exit_label > 0) {
        emitter_.add_pending(exit_label);
    }
    --switch_depth_;
}

}  // namespace translator
