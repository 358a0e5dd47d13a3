/*
 * Turns raw text into a CurrentLine whose words can be taken one by one. Text fresh from a file or
 * caller passes through prepare, which trims it, sets verbatim lines apart and strips the
 * continuation marker; stored_line skips that step. Each word search moves scan_position on, so
 * words come out in text order.
 */
#include "preprocessor/macro_source_reader.h"

#include <string_view>

namespace preprocessor {
namespace {

bool is_blank_or_tab(char c) {
    return c == ' ' || c == '\t';
}

// Trims in place, 1-based, so that the last character is never skipped;
// the count of characters taken off the front.
std::size_t trim(std::string& line) {
    const std::size_t n = line.size();
    if (n == 0) {
        return 0;
    }
    std::size_t start = 1;
    while (start < n && is_blank_or_tab(line[start - 1])) {
        ++start;
    }
    // stop never drops below start, so three blanks give start 3, stop 3, one blank kept and 2
    // returned.
    std::size_t stop = n;
    while (stop > start && is_blank_or_tab(line[stop - 1])) {
        --stop;
    }
    // The tail goes first, as stop counts in the text before its front is cut.
    line.erase(stop);
    line.erase(0, start - 1);
    return start - 1;
}

}  // namespace

CurrentLine prepare_source_line(std::string raw, const common::CommentForms& comments) {
    CurrentLine line;
    line.text = std::move(raw);
    prepare(line, comments);
    return line;
}

void prepare(CurrentLine& line, const common::CommentForms& comments) {
    line.verbatim = false;
    line.continued = false;
    line.scan_position = 0;
    line.word_start = 0;
    line.indent = trim(line.text);
    if (line.text.size() < 2 || line.text[0] == comments.apostrophe ||
        line.text[0] == comments.macro_comment) {
        line.verbatim = true;
        line.effective_length = 1;
        return;
    }
    // A line of the marker alone becomes empty, with length 0, yet is not verbatim.
    if (std::string_view(line.text).ends_with(kContinuationMarker)) {
        line.text.resize(line.text.size() - 2);
        line.continued = true;
    }
    line.effective_length = line.text.size();
}

CurrentLine read_source_line(common::SourceTextReader& file) {
    CurrentLine line;
    read_source_line(file, line);
    return line;
}

void read_source_line(common::SourceTextReader& file, CurrentLine& line) {
    file.read_line(line.text);
    prepare(line, file.dialect().comments);
    // prepare leaves cut alone, so a reused line needs it set at every read.
    line.cut = file.last_line_is_a_piece();
}

CurrentLine stored_line(std::string text) {
    CurrentLine line;
    line.text = std::move(text);
    line.effective_length = line.text.size();
    return line;
}

std::string next_word(CurrentLine& line) {
    return std::string(next_word_view(line));
}

}  // namespace preprocessor
