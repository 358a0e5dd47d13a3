/*
 * Formats diagnostics with their notes and counts them. The public methods settle the count and
 * the severity word, then hand over to write, which sends places through the translation, if one
 * is set, and writes the finished text in one piece. The engine holds the stream by reference and
 * the translation by plain pointer, so both must outlive its use of them.
 */
#include "common/diagnostic_engine.h"

#include <ostream>

namespace common {
namespace {

// Every count but one takes the plural, so zero gives "0 errors".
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

std::string location_text(const SourceLocation& where) {
    std::string text = where.file;
    if (where.line > 0) {
        text += ':';
        text += std::to_string(where.line);
        if (where.column > 0) {
            text += ':';
            text += std::to_string(where.column);
        }
    }
    return text;
}

void DiagnosticEngine::error(const SourceLocation& where, std::string_view text,
                             const std::vector<Note>& notes) {
    ++error_count_;
    write(where, "error", text, "", notes);
}

void DiagnosticEngine::runtime_error(const SourceLocation& where, std::string_view text,
                                     const std::vector<Note>& notes) {
    ++error_count_;
    write(where, "runtime error", text, "", notes);
}

void DiagnosticEngine::warning(const SourceLocation& where, std::string_view text,
                               const std::vector<Note>& notes) {
    switch (policy_) {
        case WarningPolicy::kSilence:
            return;
        case WarningPolicy::kTreatAsErrors:
            // Counted as an error and not as a warning, so error_count() alone shows that a run
            // under -Werror has failed.
            ++error_count_;
            write(where, "error", text, " [-Werror]", notes);
            return;
        case WarningPolicy::kReport:
            ++warning_count_;
            write(where, "warning", text, "", notes);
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

void DiagnosticEngine::write(const SourceLocation& where, std::string_view severity,
                             std::string_view text, std::string_view suffix,
                             const std::vector<Note>& notes) {
    // Built whole and written at once: the error stream is unbuffered, and
    // a run may have thousands of diagnostics.
    std::vector<Note> place_notes;
    // This call also fills place_notes, so it must come before the loops below. Notes on the place
    // then precede the caller's own notes.
    std::string lines =
        location_text(translation_ ? translation_->translate(where, place_notes) : where);
    lines += ": ";
    lines += severity;
    lines += ": ";
    lines += text;
    lines += suffix;
    lines += '\n';
    for (const Note& note : place_notes) {
        append_note(lines, note);
    }
    for (const Note& note : notes) {
        append_note(lines, note);
    }
    errors_ << lines;
}

std::string note_line(const Note& note) {
    return location_text(note.where) + ": note: " + note.text + '\n';
}

// Translates the note's own place and puts the notes that come with it directly after it.
void DiagnosticEngine::append_note(std::string& lines, const Note& note) const {
    std::vector<Note> place_notes;
    const SourceLocation where =
        translation_ ? translation_->translate(note.where, place_notes) : note.where;
    lines += note_line({where, note.text});
    // Written through note_line, which translates nothing, so these notes cannot bring in further
    // ones.
    for (const Note& place_note : place_notes) {
        lines += note_line(place_note);
    }
}

}  // namespace common
