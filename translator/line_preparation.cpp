#include "translator/line_preparation.h"

namespace translator {

PreparedLine prepare_line(std::string_view raw) {
    PreparedLine prepared;
    prepare_line(raw, prepared);
    return prepared;
}

void prepare_line(std::string_view raw, PreparedLine& prepared) {
    prepared.text.clear();
    prepared.join = false;
    // Tabs and line feeds count as the blanks they become.
    auto is_blank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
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
    std::string& text = prepared.text;
    text.assign(raw.substr(first, last - first + 1));
    for (char& c : text) {
        if (c == '\t' || c == '\n') {
            c = ' ';
        }
    }
    if (text.front() == '\'' || text.compare(0, 3, "REM") == 0) {
        text.clear();
        return;
    }
    if (text.back() == '|') {
        prepared.join = true;
        text.pop_back();
    }
}

}  // namespace translator
