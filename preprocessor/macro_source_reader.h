#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/source_text_reader.h"

namespace preprocessor {

// The line being handled. Positions count characters from 1, as the rules
// for words and continuation are stated that way.
struct CurrentLine {
    std::string text;
    // 1 for a verbatim line, otherwise the length of the text.
    std::size_t effective_length = 0;
    // Begins with a comment mark ("'" or ";"), or is shorter than 2
    // characters: copied as is.
    bool verbatim = false;
    // A continuation marker was removed from its end.
    bool continued = false;
    // A piece of a line longer than the reader takes, which it cut.
    bool cut = false;
    // Where the next word search starts; 0 on a new line.
    std::size_t scan_position = 0;
    // Where the last word found begins.
    std::size_t word_start = 0;
    // The blanks and tabs trimmed off its front.
    std::size_t indent = 0;
};

// The two backslashes that join the next line to a macro call.
inline constexpr char kContinuationMarker[] = "\\\\";

// Trims blanks and tabs (a line of nothing else keeps its last character),
// marks verbatim lines and removes a continuation marker.
CurrentLine prepare_source_line(std::string raw,
                                const common::CommentForms& comments = common::gw_basic().comments);
// The same on a line whose text has just been read.
void prepare(CurrentLine& line, const common::CommentForms& comments);

// Read source line: the next line of the file, prepared by the comment
// forms of the dialect it is read as. The file must have a line left.
CurrentLine read_source_line(common::SourceTextReader& file);
// The same into a line the caller keeps, so that its room is reused.
void read_source_line(common::SourceTextReader& file, CurrentLine& line);

// A line taken from the body store: already prepared, never verbatim or
// continued.
CurrentLine stored_line(std::string text);

// Next word: blanks and tabs before the word are skipped; a blank, tab or
// comma ends it (the comma or tab is passed over by the next call, so two
// separators in a row give an empty word); a double quote with another one
// further on takes everything up to that one. Past the end of the text the
// word is empty and its start lies beyond the text.
std::string next_word(CurrentLine& line);
// The same as a view into the line's text, valid until the text changes.
// Inline: it is asked for every argument of every call, and called, its
// entry and exit alone cost a large run 3% of its instructions.
inline std::string_view next_word_view(CurrentLine& line) {
    const std::string& text = line.text;
    const std::size_t length = text.size();
    std::size_t p = line.scan_position;
    // The character that ended the previous word is passed over unexamined;
    // after it, blanks and tabs are skipped.
    ++p;
    while (p <= length && (text[p - 1] == ' ' || text[p - 1] == '\t')) {
        ++p;
    }
    line.word_start = p;
    while (p <= length) {
        const char c = text[p - 1];
        if (c == ' ' || c == ',' || c == '\t') {
            break;  // p stays on the separator
        }
        if (c == '"') {
            // text[p] is the character after position p.
            const std::size_t closing = text.find('"', p);
            if (closing != std::string::npos) {
                p = closing + 1;
            }
        }
        ++p;
    }
    line.scan_position = p;
    if (p == line.word_start) {
        return {};  // also past the end of the text
    }
    return std::string_view(text).substr(line.word_start - 1, p - line.word_start);
}

}  // namespace preprocessor
