/*
 * Routes each structure keyword to its handler, with stack_.current as the entry they all work on.
 * dispatch fills in the keyword and where it stands, and push_entry adds a label and stacks the
 * entry. pop_entry_of makes current the entry that came off, so whatever a handler needs of its
 * own keyword's line or place must be read before that.
 */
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

void StructureTranslator::dispatch(Keyword keyword, int source_line, common::SourceLine place) {
    // Set for every keyword, since push_entry supplies only the label and relies on these three.
    stack_.current.line = source_line;
    stack_.current.opened_at = place;
    stack_.current.kind = keyword;
    switch (keyword) {
        case Keyword::kProc:
            proc_statement();
            break;
        case Keyword::kProg:
            prog_statement();
            break;
        case Keyword::kWhen:
            open_block(JumpWhen::kConditionFails);
            break;
        case Keyword::kUnless:
            open_block(JumpWhen::kConditionHolds);
            break;
        // Both open alike; the kind already stored in current is what tells them apart when they
        // are closed.
        case Keyword::kRepeat:
        case Keyword::kLoop:
            open_loop();
            break;
        case Keyword::kSwitch:
            switch_statement();
            break;
        case Keyword::kCase:
            case_statement();
            break;
        case Keyword::kElse:
            else_statement();
            break;
        case Keyword::kBreak:
            break_statement();
            break;
        case Keyword::kEndp:
            endp_statement();
            break;
        case Keyword::kPend:
            pend_statement();
            break;
        case Keyword::kEndw:
            close_block(Keyword::kWhen);
            break;
        case Keyword::kEndu:
            close_block(Keyword::kUnless);
            break;
        case Keyword::kUntil:
            until_statement();
            break;
        case Keyword::kEndl:
            endl_statement();
            break;
        case Keyword::kEndc:
            endc_statement();
            break;
        // Neither has a handler, but current has been overwritten by now all the same.
        case Keyword::kStackEmpty:
        case Keyword::kNoKeyword:
            break;
    }
}

bool StructureTranslator::pop_entry_of(Keyword first_kind, Keyword last_kind,
                                       Keyword missing_opener) {
    stack_.pop();
    // The test is a range, so it depends on the order of the values in Keyword: moving one can
    // change which openers a closer accepts. To accept a single kind, pass it as both ends.
    if (stack_.current.kind < first_kind || stack_.current.kind > last_kind) {
        // The entry goes back, so that its own closer can still find it after the error.
        stack_.push_back();
        diagnostics_.missing(keyword_cell(missing_opener));
        return false;
    }
    return true;
}

std::string StructureTranslator::next_test_word() {
    // Each call uses up a word of the line, so a caller that compares it with several words must
    // keep the result.
    scanner_.scan();
    return common::fold_case(scanner_.word());
}

void StructureTranslator::push_entry(int label) {
    stack_.current.label = label;
    stack_.push();
}

}  // namespace translator
