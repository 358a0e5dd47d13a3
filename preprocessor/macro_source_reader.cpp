#include "preprocessor/macro_source_reader.h"

#include <string_view>

namespace preprocessor {
namespace {

constexpr int kEndMark = -1;

bool is_blank_or_tab(char c) {
    return c == ' ' || c == '\t';
}

// The character at a 1-based position, or the end mark outside the text.
int char_at(const std::string& text, std::size_t position) {
    if (position < 1 || position > text.size()) {
        return kEndMark;
    }
    return static_cast<unsigned char>(text[position - 1]);
}

std::string trim(const std::string& line) {
    const std::size_t n = line.size();
    if (n == 0) {
        return line;
    }
    // 1-based, so that the last character is never skipped.
    std::size_t start = 1;
    while (start < n && is_blank_or_tab(line[start - 1])) {
        ++start;
    }
    std::size_t stop = n;
    while (stop > start && is_blank_or_tab(line[stop - 1])) {
        --stop;
    }
    return line.substr(start - 1, stop - start + 1);
}

}  // namespace

CurrentLine prepare_source_line(std::string raw) {
    CurrentLine line;
    line.text = trim(raw);
    if (line.text.size() < 2 || line.text[0] == '\'' || line.text[0] == ';') {
        line.verbatim = true;
        line.effective_length = 1;
        return line;
    }
    if (std::string_view(line.text).ends_with(kContinuationMarker)) {
        line.text.resize(line.text.size() - 2);
        line.continued = true;
    }
    line.effective_length = line.text.size();
    return line;
}

CurrentLine read_source_line(common::SourceTextReader& file) {
    return prepare_source_line(file.read_line());
}

CurrentLine stored_line(std::string text) {
    CurrentLine line;
    line.text = std::move(text);
    line.effective_length = line.text.size();
    return line;
}

std::string next_word(CurrentLine& line) {
    const std::string& text = line.text;
    std::size_t p = line.scan_position;
    // The character that ended the previous word is passed over unexamined.
    int c = ' ';
    while (c == ' ') {
        ++p;
        c = char_at(text, p);
        if (c == '\t') {
            c = ' ';
        }
    }
    line.word_start = p;
    while (c != ' ' && c != kEndMark) {
        if (c == ',' || c == '\t') {
            c = ' ';  // the word ends and p stays on the separator
            continue;
        }
        if (c == '"') {
            // text[p] is the character after position p.
            const std::size_t closing = text.find('"', p);
            if (closing != std::string::npos) {
                p = closing + 1;
            }
        }
        ++p;
        c = char_at(text, p);
    }
    line.scan_position = p;
    if (p == line.word_start) {
        return {};
    }
    return text.substr(line.word_start - 1, p - line.word_start);
}

}  // namespace preprocessor
