#include "translator/diagnostics.h"

#include "common/decimal.h"
#include "translator/control_stack.h"
#include "translator/guidance_texts.h"

namespace translator {
namespace {

using guidance_texts::quoted;

std::string word_of(Keyword keyword) {
    return keyword < Keyword::kProc ? "" : std::string(keyword_word(keyword));
}

// The keyword whose cell a missing item is, if it is one.
Keyword keyword_of_cell(std::string_view item) {
    return recognise_keyword(item.substr(0, item.find_last_not_of('.') + 1));
}

}  // namespace

Diagnostics::Diagnostics(const DiagnosticTargets& targets, const ControlStack& stack,
                         const std::string& procedure_name)
    : targets_(targets), stack_(stack), procedure_name_(procedure_name) {}

void Diagnostics::missing(std::string_view item) {
    std::string text = "MISSING (";
    text += item;
    text += ')';
    count_and_write(text);
    const common::SourceLocation here = targets_.places.location(targets_.places.current);
    if (const ControlEntry* innermost = wrong_innermost(keyword_of_cell(item))) {
        targets_.engine.error(here,
                              guidance_texts::wrong_innermost_block(
                                  statement_, keyword_of_cell(item), innermost->kind),
                              {{targets_.places.location(innermost->opened_at),
                                guidance_texts::innermost_block_opens(innermost->kind)}});
        return;
    }
    targets_.engine.error(here, explain_missing(item));
}

void Diagnostics::unclosed(Keyword opener, Keyword closer, common::SourceLine opened_at) {
    std::string text = "MISSING (";
    text += keyword_cell(closer);
    text += ')';
    count_and_write(text);
    targets_.engine.error(
        targets_.places.location(opened_at),
        quoted(word_of(opener)) + " is never closed: " + quoted(word_of(closer)) + " missing");
}

void Diagnostics::report(std::string_view text, std::string_view explanation) {
    count_and_write(text);
    targets_.engine.error(targets_.places.location(targets_.places.current), explanation);
}

void Diagnostics::warning(common::WarningId id, common::SourceLine place, std::string_view text,
                          const std::vector<common::Note>& notes) {
    targets_.engine.warning(id, targets_.places.location(place), text, notes);
}

void Diagnostics::count_and_write(std::string_view text) {
    std::string line = "ERR# " + std::to_string(targets_.errors.raise()) + " ";
    line += text;
    line += " PROC <" + procedure_name_ + "> AT " + std::to_string(stack_.current.line);
    targets_.console.print_line(line);
    if (targets_.listing != nullptr) {
        targets_.listing->write_line(line);
    }
}

std::string Diagnostics::explain_missing(std::string_view item) const {
    const std::string statement = quoted(word_of(statement_));
    if (item == "condition") {
        return statement + " needs a condition";
    }
    if (item == "operand") {
        return statement_ == Keyword::kCase ? "'case' needs a value"
                                            : statement + " needs an operand";
    }
    if (item == "procedure name") {
        return "'proc' needs a name";
    }
    if (item.substr(0, 8) == "include ") {
        return "include file " + quoted(item.substr(8)) + " not found";
    }
    const Keyword needed = keyword_of_cell(item);
    if (statement_ == Keyword::kEndl && needed == Keyword::kWhen) {
        return "'endl' needs 'when' or 'unless' here: its loop has no test at the top";
    }
    if (statement_ == Keyword::kCase) {
        return "'case' outside a 'switch'";
    }
    return statement + " without an open " + quoted(word_of(needed));
}

// The construct open innermost when a closer, or else, case or break,
// finds it is not its own: most often that closer was meant for it. prog
// is no block and meets none.
const ControlEntry* Diagnostics::wrong_innermost(Keyword needed) const {
    // endl missing its test names the test, not a block.
    const bool test_missing = statement_ == Keyword::kEndl && needed == Keyword::kWhen;
    if (needed == Keyword::kNoKeyword || needed == Keyword::kProg || statement_ < Keyword::kCase ||
        test_missing) {
        return nullptr;
    }
    return stack_.innermost();
}

void Diagnostics::list_line(int source_line_number, std::string_view raw_line) {
    if (targets_.listing != nullptr) {
        targets_.listing->write_line(
            {" ", common::DecimalText(source_line_number).view(), " ", raw_line});
    }
}

}  // namespace translator
