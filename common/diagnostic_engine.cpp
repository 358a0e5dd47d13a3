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

}  // namespace

void DiagnosticEngine::error(const SourceLocation& where, std::string_view text,
                             const std::vector<Note>& notes) {
    ++error_count_;
    hand_over(where, Severity::kError, text, false, notes);
}

void DiagnosticEngine::runtime_error(const SourceLocation& where, std::string_view text,
                                     const std::vector<Note>& notes) {
    ++error_count_;
    hand_over(where, Severity::kRuntimeError, text, false, notes);
}

void DiagnosticEngine::warning(const SourceLocation& where, std::string_view text,
                               const std::vector<Note>& notes) {
    switch (policy_) {
        case WarningPolicy::kSilence:
            return;
        case WarningPolicy::kTreatAsErrors:
            ++error_count_;
            hand_over(where, Severity::kError, text, true, notes);
            return;
        case WarningPolicy::kReport:
            ++warning_count_;
            hand_over(where, Severity::kWarning, text, false, notes);
            return;
    }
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
    return counts_text(error_count_, warning_count_);
}

SourceLocation DiagnosticEngine::shown(const SourceLocation& where,
                                       std::vector<Note>& notes) const {
    return translation_ != nullptr ? translation_->translate(where, notes) : where;
}

void DiagnosticEngine::hand_over(const SourceLocation& where, Severity severity,
                                 std::string_view text, bool promoted,
                                 const std::vector<Note>& notes) {
    Diagnostic diagnostic;
    diagnostic.severity = severity;
    diagnostic.text = std::string(text);
    diagnostic.promoted = promoted;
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
