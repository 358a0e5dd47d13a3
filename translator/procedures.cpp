// proc name / endp / prog / pend. A procedure holds one entry of kind proc;
// its name becomes a label for its first statement.
#include "translator/keyword_table.h"
#include "translator/structure_translator.h"

namespace translator {

// proc name -> "   'name" label comment line; name = the next line written
// Procedures stand at the outer level: whatever is still open is reported.
void StructureTranslator::proc_statement() {
    close_out();
    stack_.push();
    scanner_.scan();
    const std::string_view name = scanner_.word();
    if (name.empty()) {
        diagnostics_.missing("procedure name");
        return;
    }
    procedure_name_ = std::string(name);
    emitter_.label_comment(name);
}

// endp -> RETURN, after reporting every block left open inside the procedure
void StructureTranslator::endp_statement() {
    stack_.pop();
    while (stack_.current.kind > Keyword::kNoKeyword && stack_.current.kind != Keyword::kProc) {
        stack_.report_unclosed(diagnostics_);
    }
    if (stack_.current.kind == Keyword::kProc) {
        emitter_.plain("RETURN");
    } else {
        diagnostics_.missing(keyword_cell(Keyword::kProc));
    }
}

// prog -> nothing written; declares the main program, which pend ends
void StructureTranslator::prog_statement() {
    if (!program_flag_) {
        program_place_ = stack_.current.opened_at;
    }
    program_flag_ = true;
}

void StructureTranslator::finish() {
    if (program_flag_ && !program_ended_) {
        diagnostics_.warning(program_place_, {"prog-without-pend"});
    }
}

// pend -> END, once prog has declared the main program
void StructureTranslator::pend_statement() {
    if (program_flag_) {
        program_ended_ = true;
        emitter_.plain("END");
    } else {
        diagnostics_.missing(keyword_cell(Keyword::kProg));
    }
}

}  // namespace translator
