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
    const std::size_t first = raw.find_first_not_of(" \t\n");
    if (first == std::string_view::npos) {
        return;
    }
    const std::size_t last = raw.find_last_not_of(" \t\n");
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
