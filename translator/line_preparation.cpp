#include "translator/line_preparation.h"

#include <algorithm>

#include "translator/byte_mask.h"
#include "translator/statement_text.h"

namespace translator {
namespace {

// Tabs and line feeds count as the blanks they become.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

struct TabOrLineFeed {
    static bool takes(unsigned char c) { return c == '\t' || c == '\n'; }
#if defined(__SSE2__)
    static __m128i takes16(__m128i bytes) {
        return _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t')),
                            _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
    }
#endif
};

// Few lines hold a tab or a line feed; the others need no replacing.
bool holds_tab_or_line_feed(std::string_view text) {
    constexpr std::size_t kChunk = 32;
    for (std::size_t base = 0; base < text.size(); base += kChunk) {
        const std::size_t count = std::min(kChunk, text.size() - base);
        if (byte_mask<TabOrLineFeed>(text.data() + base, count) != 0) {
            return true;
        }
    }
    return false;
}

// Only lines with a tab get here: is one of them between quotes, before
// the comment that ends the statements?
bool tab_in_string(std::string_view text) {
    const std::size_t comment = comment_start(text);
    const std::string_view statements =
        comment == std::string_view::npos ? text : text.substr(0, comment);
    bool in_string = false;
    for (const char c : statements) {
        if (c == '"') {
            in_string = !in_string;
        } else if (c == '\t' && in_string) {
            return true;
        }
    }
    return false;
}

}  // namespace

PreparedLine prepare_line(std::string_view raw) {
    PreparedLine prepared;
    prepare_line(raw, prepared);
    return prepared;
}

void prepare_line(std::string_view raw, PreparedLine& prepared) {
    prepared.text.clear();
    prepared.join = false;
    prepared.tab_in_string = false;
    std::size_t first = 0;
    while (first < raw.size() && is_blank(raw[first])) {
        ++first;
    }
    if (first == raw.size()) {
        return;
    }
    std::size_t last = raw.size() - 1;
    while (is_blank(raw[last])) {
        --last;
    }
    // Neither the first character nor "REM" is a tab or a line feed, so a
    // comment line shows before anything is replaced.
    const std::string_view trimmed = raw.substr(first, last - first + 1);
    if (trimmed.front() == '\'' || trimmed.starts_with("REM")) {
        return;
    }
    std::string& text = prepared.text;
    text.assign(trimmed);
    if (holds_tab_or_line_feed(trimmed)) {
        prepared.tab_in_string = tab_in_string(trimmed);
        std::replace_if(
            text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n'; }, ' ');
    }
    if (text.back() == '|') {
        prepared.join = true;
        text.pop_back();
    }
}

}  // namespace translator
