#include "common/diagnostic.h"

#include <ostream>
#include <string_view>

namespace common {
namespace {

std::string_view severity_word(const Diagnostic& diagnostic) {
    switch (diagnostic.severity) {
        case Severity::kWarning:
            return "warning";
        case Severity::kRuntimeError:
            return "runtime error";
        case Severity::kNote:
            return "note";
        case Severity::kError:
            break;
    }
    return "error";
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

std::string note_line(const Note& note) {
    return location_text(note.where) + ": note: " + note.text + '\n';
}

std::string diagnostic_lines(const Diagnostic& diagnostic) {
    std::string lines = location_text(diagnostic.where);
    lines += ": ";
    lines += severity_word(diagnostic);
    lines += ": ";
    lines += diagnostic.text;
    if (diagnostic.promoted) {
        lines += " [-Werror]";
    }
    lines += '\n';
    for (const Note& note : diagnostic.notes) {
        lines += note_line(note);
    }
    return lines;
}

void StandardErrorPrinter::consume(const Diagnostic& diagnostic) {
    // Written at once: the error stream is unbuffered, and a run may have
    // thousands of diagnostics.
    errors_ << diagnostic_lines(diagnostic);
}

}  // namespace common
