/*
 * Turns a message and a place into one finished record and passes it to the consumers. A reported
 * record first meets the warning policy, which may drop it or raise its severity; then its texts
 * are filled in, its places translated, and the early consumers get it before the final one. The
 * error and warning totals change only in the policy step, so console repeats leave them alone.
 */
#include "common/diagnostic_engine.h"

namespace common {
namespace {

std::string counted(long long count, std::string_view what) {
    std::string text = std::to_string(count);
    text += ' ';
    text += what;
    // Zero takes the plural too: 0 errors, 1 error, 2 errors.
    if (count != 1) {
        text += 's';
    }
    return text;
}

}  // namespace

void DiagnosticEngine::report(const SourceLocation& where, const Message& message,
                              const std::vector<Note>& notes, const ConsoleFrame& frame) {
    const DiagnosticRow& row = message.id.row();
    Diagnostic diagnostic;
    diagnostic.severity = row.severity;
    // Decided before any text is built, so a suppressed warning costs no formatting and reaches no
    // consumer.
    if (!admit(diagnostic, message.id)) {
        return;
    }
    diagnostic.id = std::string(row.id);
    diagnostic.text = message_text(message);
    if (!row.console.empty()) {
        diagnostic.console = frame.before + console_text(message) + frame.after;
    }
    hand_over(std::move(diagnostic), where, notes);
}

// Skips admit, so the row's severity stands even under -Werror, and consumer_ is not called.
void DiagnosticEngine::report_to_console(const SourceLocation& where, const Message& message,
                                         const ConsoleFrame& frame) {
    Diagnostic diagnostic;
    diagnostic.severity = message.id.row().severity;
    diagnostic.id = std::string(message.id.row().id);
    diagnostic.text = message_text(message);
    diagnostic.console = frame.before + console_text(message) + frame.after;
    diagnostic.where = shown(where, diagnostic.notes);
    for (DiagnosticConsumer* first : first_) {
        first->consume(diagnostic);
    }
}

bool DiagnosticEngine::admit(Diagnostic& diagnostic, DiagnosticId id) {
    if (diagnostic.severity != Severity::kWarning) {
        errors_.raise();
        return true;
    }
    if (!policy_.reports(id)) {
        return false;
    }
    // A promoted warning adds to the errors alone: one error and one such warning count as 2
    // errors, 0 warnings.
    if (policy_.mode() == WarningPolicy::kTreatAsErrors) {
        errors_.raise();
        diagnostic.severity = Severity::kError;
        diagnostic.promoted = true;
    } else {
        ++warning_count_;
    }
    return true;
}

std::string counts_text(long long errors, long long warnings) {
    std::string text = counted(errors, "error");
    if (warnings > 0) {
        text += ", ";
        text += counted(warnings, "warning");
    }
    return text;
}

std::string DiagnosticEngine::counts() const {
    return counts_text(errors_.value(), warning_count_);
}

SourceLocation DiagnosticEngine::shown(const SourceLocation& where,
                                       std::vector<Note>& notes) const {
    return translation_ != nullptr ? translation_->translate(where, notes) : where;
}

void DiagnosticEngine::hand_over(Diagnostic diagnostic, const SourceLocation& where,
                                 const std::vector<Note>& notes) {
    // Translated before the caller's notes are added, so its origins come first: a place and one
    // note, each with one origin, give origin, note, note's origin.
    diagnostic.where = shown(where, diagnostic.notes);
    for (const Note& note : notes) {
        diagnostic.notes.push_back({{}, note.text});
        // Its place's origin follows the note, so it is built aside first.
        std::vector<Note> origin;
        diagnostic.notes.back().where = shown(note.where, origin);
        diagnostic.notes.insert(diagnostic.notes.end(), origin.begin(), origin.end());
    }
    for (DiagnosticConsumer* first : first_) {
        first->consume(diagnostic);
    }
    consumer_.consume(diagnostic);
}

}  // namespace common
