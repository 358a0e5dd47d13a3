#include "translator/diagnostics.h"

#include "common/decimal.h"
#include "translator/control_stack.h"

namespace translator {
namespace {

std::string word_of(Keyword keyword) {
    return keyword < Keyword::kProc ? "" : std::string(keyword_word(keyword));
}

// The keyword whose cell a missing item is, if it is one.
Keyword keyword_of_cell(std::string_view item) {
    // recognise_keyword takes at most six characters, so the seven-character cell "when..." must
    // be cut to "when" first.
    return recognise_keyword(item.substr(0, item.find_last_not_of('.') + 1));
}

}  // namespace

// The stack and the procedure name are held by reference, so both must outlive this object.
Diagnostics::Diagnostics(const DiagnosticTargets& targets, const ControlStack& stack,
                         const std::string& procedure_name)
    : targets_(targets), stack_(stack), procedure_name_(procedure_name) {}

void Diagnostics::missing(std::string_view item) {
    if (const ControlEntry* innermost = wrong_innermost(keyword_of_cell(item))) {
        report_at(targets_.places.current, wrong_innermost_block(item, innermost->kind),
                  {{targets_.places.location(innermost->opened_at),
                    common::message_text({"innermost-block-opens", {word_of(innermost->kind)}})}});
        return;
    }
    report_at(targets_.places.current, explain_missing(item));
}

void Diagnostics::unclosed(Keyword opener, Keyword closer, common::SourceLine opened_at) {
    report_at(opened_at,
              {"never-closed", {word_of(opener), word_of(closer), keyword_cell(closer)}});
}

void Diagnostics::unclosed_again(Keyword opener, Keyword closer, common::SourceLine opened_at) {
    targets_.engine.report_to_console(
        targets_.places.location(opened_at),
        {"never-closed", {word_of(opener), word_of(closer), keyword_cell(closer)}},
        console_frame());
    ++console_only_errors_;
}

void Diagnostics::report(const common::Message& message) {
    report_at(targets_.places.current, message);
}

void Diagnostics::warning(common::SourceLine place, const common::Message& message,
                          const std::vector<common::Note>& notes) {
    targets_.engine.report(targets_.places.location(place), message, notes);
}

void Diagnostics::report_at(common::SourceLine place, const common::Message& message,
                            const std::vector<common::Note>& notes) {
    targets_.engine.report(targets_.places.location(place), message, notes, console_frame());
}

// "ERR# n " and " PROC <name> AT line": each console error takes the next n.
common::ConsoleFrame Diagnostics::console_frame() {
    return {"ERR# " + std::to_string(targets_.errors.raise()) + " ",
            " PROC <" + procedure_name_ + "> AT " + std::to_string(stack_.current.line)};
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

// A closer that closes another block, or else, case or break inside
// another block than its own: the console says what it always said.
common::Message Diagnostics::wrong_innermost_block(std::string_view item, Keyword innermost) const {
    if (statement_ >= Keyword::kEndp) {
        return {"wrong-innermost-block",
                {word_of(statement_), word_of(innermost), word_of(closer_of(innermost)), item}};
    }
    return {"wrong-innermost-block.inside",
            {word_of(statement_), word_of(keyword_of_cell(item)), word_of(innermost), item}};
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
