/*
 * Splits a text into lines without their ends, taking CR, LF or CR LF as one end each.
 */
#include "lsp/text_lines.h"

namespace lsp {

TextLines::TextLines(std::string_view text) {
    if (const std::size_t end = text.find('\x1a'); end != std::string_view::npos) {
        text = text.substr(0, end);
    }
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines_.push_back(std::move(current));
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            current += c;
        }
    }
    // Added even when empty: "A\r\n" gives two lines, and an empty text gives one.
    lines_.push_back(std::move(current));
}

}  // namespace lsp
