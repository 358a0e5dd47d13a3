#include "translator/diagnostics.h"

#include "common/decimal.h"
#include "translator/control_stack.h"

namespace translator {
namespace {

// A keyword as the user writes it: its cell without the dots.
std::string word_of(Keyword keyword) {
    if (keyword < Keyword::kProc) {
        return "";
    }
    std::string word(keyword_cell(keyword));
    word.erase(word.find_last_not_of('.') + 1);
    return word;
}

// The keyword whose cell a missing item is, if it is one.
Keyword keyword_of_cell(std::string_view item) {
    return recognise_keyword(item.substr(0, item.find_last_not_of('.') + 1));
}

// "MISSING (item)", as the console shows it.
std::string missing_text(std::string_view item) {
    std::string text = "MISSING (";
    text += item;
    text += ')';
    return text;
}

std::string quoted(std::string_view word) {
    std::string text = "'";
    text += word;
    text += '\'';
    return text;
}

}  // namespace

Diagnostics::Diagnostics(const DiagnosticTargets& targets, const ControlStack& stack,
                         const std::string& procedure_name)
    : targets_(targets), stack_(stack), procedure_name_(procedure_name) {}

void Diagnostics::missing(std::string_view item) {
    count_and_write(missing_text(item));
    targets_.engine.error(targets_.places.location(targets_.places.current), explain_missing(item));
}

void Diagnostics::unclosed(Keyword opener, Keyword closer, common::SourceLine opened_at) {
    count_and_write(missing_text(keyword_cell(closer)));
    targets_.engine.error(
        targets_.places.location(opened_at),
        quoted(word_of(opener)) + " is never closed: " + quoted(word_of(closer)) + " missing");
}

void Diagnostics::unclosed_again(Keyword closer) {
    count_and_write(missing_text(keyword_cell(closer)));
    ++console_only_errors_;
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

void Diagnostics::list_line(int source_line_number, std::string_view raw_line) {
    if (targets_.listing != nullptr) {
        targets_.listing->write_line(
            {" ", common::DecimalText(source_line_number).view(), " ", raw_line});
    }
}

}  // namespace translator
