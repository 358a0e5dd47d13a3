#include "common/diagnostic.h"

#include <cstdio>
#include <ostream>
#include <string_view>

namespace common {

std::string_view severity_word(Severity severity) {
    switch (severity) {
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

namespace {

// The text with each control byte written as an escape, so that a line
// feed or carriage return read from a source can never break a diagnostic
// over two lines, nor a terminal take a byte as a command.
std::string printable(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        if (code >= 32 && code != 127) {
            shown += byte;
        } else if (byte == '\n') {
            shown += "\\n";
        } else if (byte == '\r') {
            shown += "\\r";
        } else if (byte == '\t') {
            shown += "\\t";
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", code);
            shown += escape;
        }
    }
    return shown;
}

}  // namespace

std::string location_text(const SourceLocation& where) {
    std::string text = printable(where.file);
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
    return location_text(note.where) + ": note: " + printable(note.text) + '\n';
}

std::string diagnostic_lines(const Diagnostic& diagnostic) {
    std::string lines = location_text(diagnostic.where);
    lines += ": ";
    lines += severity_word(diagnostic.severity);
    lines += ": ";
    lines += printable(diagnostic.text);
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
