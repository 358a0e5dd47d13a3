#include "common/diagnostic_engine.h"

namespace common {
namespace {

std::string counted(long long count, std::string_view what) {
    std::string text = std::to_string(count);
    text += ' ';
    text += what;
    if (count != 1) {
        text += 's';
    }
    return text;
}

Diagnostic record(std::string_view id, Severity severity, std::string_view text) {
    Diagnostic diagnostic;
    diagnostic.id = std::string(id);
    diagnostic.severity = severity;
    diagnostic.text = std::string(text);
    return diagnostic;
}

}  // namespace

void DiagnosticEngine::error(const SourceLocation& where, std::string_view text,
                             const std::vector<Note>& notes) {
    errors_.raise();
    hand_over(record("", Severity::kError, text), where, notes);
}

void DiagnosticEngine::runtime_error(const SourceLocation& where, std::string_view text,
                                     const std::vector<Note>& notes) {
    errors_.raise();
    hand_over(record("", Severity::kRuntimeError, text), where, notes);
}

void DiagnosticEngine::warning(WarningId id, const SourceLocation& where, std::string_view text,
                               const std::vector<Note>& notes) {
    if (!policy_.reports(id)) {
        return;
    }
    Diagnostic diagnostic = record(warning_name(id), Severity::kWarning, text);
    if (policy_.mode() == WarningPolicy::kTreatAsErrors) {
        errors_.raise();
        diagnostic.severity = Severity::kError;
        diagnostic.promoted = true;
    } else {
        ++warning_count_;
    }
    hand_over(std::move(diagnostic), where, notes);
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
    diagnostic.where = shown(where, diagnostic.notes);
    for (const Note& note : notes) {
        diagnostic.notes.push_back({{}, note.text});
        // Its place's origin follows the note, so it is built aside first.
        std::vector<Note> origin;
        diagnostic.notes.back().where = shown(note.where, origin);
        diagnostic.notes.insert(diagnostic.notes.end(), origin.begin(), origin.end());
    }
    consumer_.consume(diagnostic);
}

}  // namespace common
