#include "translator/structure_translator.h"

#include "common/fold_case.h"
#include "translator/keyword_table.h"

namespace translator {

StructureTranslator::StructureTranslator(WordScanner& scanner, ControlStack& stack,
                                         LineEmitter& emitter, Diagnostics& diagnostics,
                                         std::string& procedure_name)
    : scanner_(scanner),
      stack_(stack),
      emitter_(emitter),
      diagnostics_(diagnostics),
      procedure_name_(procedure_name) {}

void StructureTranslator::dispatch(int keyword, int source_line) {
    stack_.current.line = source_line;
    stack_.current.kind = keyword;
    switch (static_cast<Keyword>(keyword)) {
        case kProc:
            proc_statement();
            break;
        case kProg:
            prog_statement();
            break;
        case kWhen:
            open_block(true);
            break;
        case kUnless:
            open_block(false);
            break;
        case kRepeat:
        case kLoop:
            open_loop();
            break;
        case kSwitch:
            switch_statement();
            break;
        case kCase:
            case_statement();
            break;
        case kElse:
            else_statement();
            break;
        case kBreak:
            break_statement();
            break;
        case kEndp:
            endp_statement();
            break;
        case kPend:
            pend_statement();
            break;
        case kEndw:
            close_block(kWhen);
            break;
        case kEndu:
            close_block(kUnless);
            break;
        case kUntil:
            until_statement();
            break;
        case kEndl:
            endl_statement();
            break;
        case kEndc:
            endc_statement();
            break;
        case kNoKeyword:
            break;
    }
}

bool StructureTranslator::pop_entry_of(int first_kind, int last_kind, int missing_opener) {
    stack_.pop();
    if (stack_.current.kind < first_kind || stack_.current.kind > last_kind) {
        stack_.push_back();
        diagnostics_.missing(keyword_cell(missing_opener));
        return false;
    }
    return true;
}

std::string StructureTranslator::next_test_word() {
    scanner_.scan();
    return common::fold_case(scanner_.word());
}

void StructureTranslator::push_entry(int label) {
    stack_.current.label = label;
    stack_.push();
}

}  // namespace translator
