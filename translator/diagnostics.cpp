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

}  // namespace

Diagnostics::Diagnostics(const DiagnosticTargets& targets, const ControlStack& stack,
                         const std::string& procedure_name)
    : targets_(targets), stack_(stack), procedure_name_(procedure_name) {}

void Diagnostics::missing(std::string_view item) {
    report_at(targets_.places.current, explain_missing(item));
}

void Diagnostics::unclosed(Keyword opener, Keyword closer, common::SourceLine opened_at) {
    report_at(opened_at,
              {"never-closed", {word_of(opener), word_of(closer), keyword_cell(closer)}});
}

void Diagnostics::report(const common::Message& message) {
    report_at(targets_.places.current, message);
}

void Diagnostics::warning(common::SourceLine place, const common::Message& message,
                          const std::vector<common::Note>& notes) {
    targets_.engine.report(targets_.places.location(place), message, notes);
}

void Diagnostics::report_at(common::SourceLine place, const common::Message& message) {
    common::ConsoleFrame frame{
        "ERR# " + std::to_string(targets_.errors.raise()) + " ",
        " PROC <" + procedure_name_ + "> AT " + std::to_string(stack_.current.line)};
    targets_.engine.report(targets_.places.location(place), message, {}, frame);
}

common::Message Diagnostics::explain_missing(std::string_view item) const {
    const std::string statement = word_of(statement_);
    if (item == "condition") {
        return {"needs-condition", {statement}};
    }
    if (item == "operand") {
        return statement_ == Keyword::kCase ? common::Message("case-needs-value")
                                            : common::Message("needs-operand", {statement});
    }
    if (item == "procedure name") {
        return {"proc-needs-name"};
    }
    if (item.substr(0, 8) == "include ") {
        return {"include-not-found", {item.substr(8)}};
    }
    const Keyword needed = keyword_of_cell(item);
    if (statement_ == Keyword::kEndl && needed == Keyword::kWhen) {
        return {"endl-needs-test", {item}};
    }
    if (statement_ == Keyword::kCase) {
        return {"case-outside-switch", {item}};
    }
    return {"closer-without-opener", {statement, word_of(needed), item}};
}

void Diagnostics::list_line(int source_line_number, std::string_view raw_line) {
    if (targets_.listing != nullptr) {
        targets_.listing->write_line(
            {" ", common::DecimalText(source_line_number).view(), " ", raw_line});
    }
}

}  // namespace translator
