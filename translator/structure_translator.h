#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "translator/control_stack.h"
#include "translator/diagnostics.h"
#include "translator/keyword_table.h"
#include "translator/line_emitter.h"
#include "translator/word_scanner.h"

namespace translator {

// Translates the structure statements of pass one into jumps to generated
// labels, RETURN and END lines. Each handler starts with the scanner just
// past the statement's keyword; the rest of the line is its condition or
// operand. Handlers live in one file per construct.
class StructureTranslator {
  public:
    StructureTranslator(WordScanner& scanner, ControlStack& stack, LineEmitter& emitter,
                        Diagnostics& diagnostics, std::string& procedure_name);

    // Runs the handler of a keyword found on the given source line.
    void dispatch(Keyword keyword, int source_line, common::SourceLine place);

    // Reports every structure still open; run at the end of every file.
    void close_out() { stack_.close_out(diagnostics_); }
    // At the end of the source: warns of a main program never ended.
    void finish();

  private:
    // conditional_blocks.cpp
    void open_block(JumpWhen when);
    void else_statement();
    void close_block(Keyword kind);
    // loops.cpp
    void open_loop();
    void until_statement();
    void endl_statement();
    void emit_test(std::string_view test_word, std::string_view condition);
    // procedures.cpp
    void proc_statement();
    void endp_statement();
    void prog_statement();
    void pend_statement();
    // switch_case.cpp
    void switch_statement();
    void case_statement();
    void break_statement();
    void endc_statement();

    // Pops the innermost entry. When its kind is not from first_kind to
    // last_kind, it is pushed back and the opener is reported missing.
    bool pop_entry_of(Keyword first_kind, Keyword last_kind, Keyword missing_opener);
    // The next word of the line, lower-cased.
    std::string next_test_word();
    // "when" or "unless", the words that start a test after else, a loop
    // opener or endl.
    static bool is_test_word(std::string_view word) { return word == "when" || word == "unless"; }
    // "when" jumps when its condition fails, "unless" when it holds.
    static JumpWhen jump_of_test(std::string_view test_word) {
        return test_word == "when" ? JumpWhen::kConditionFails : JumpWhen::kConditionHolds;
    }
    void push_entry(int label);

    WordScanner& scanner_;
    ControlStack& stack_;
    LineEmitter& emitter_;
    Diagnostics& diagnostics_;
    std::string& procedure_name_;
    bool program_flag_ = false;
    common::SourceLine program_place_;  // of the first prog
    bool program_ended_ = false;
    int loop_depth_ = 0;
    std::vector<int> loop_record_;  // by loop depth: +L, or -L with a test at the top
    int switch_depth_ = 0;
    std::vector<std::string> operands_;  // by switch depth
};

}  // namespace translator
