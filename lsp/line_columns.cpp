/*
 * Maps between byte offsets in a line and the columns an editor counts in UTF-8, UTF-16 or UTF-32
 * units. A line is built character by character, and each character adds a place holding the
 * running totals after it. Both lookups search these places, which grow in step.
 */
#include "lsp/line_columns.h"

#include <algorithm>

#include "lsp/cp437.h"

namespace lsp {

int LineColumns::Place::units(PositionEncoding encoding) const {
    switch (encoding) {
        case PositionEncoding::kUtf8:
            return utf8;
        case PositionEncoding::kUtf32:
            return utf32;
        case PositionEncoding::kUtf16:
            break;
    }
    return utf16;
}

// The one place at the start of the line is there from the beginning, so n characters have n + 1
// places and back() always has an element.
LineColumns::LineColumns() : places_(1) {}

LineColumns LineColumns::of_editor_text(std::string_view utf8) {
    LineColumns line;
    for (std::size_t position = 0; position < utf8.size();) {
        const std::size_t start = position;
        const char32_t character = next_utf8_character(utf8, position);
        if (const std::optional<char> byte = cp437_byte(character)) {
            line.add(character, std::string_view(&*byte, 1));
        } else {
            // Recorded before add() lengthens bytes_, so start is where the character's UTF-8
            // bytes will begin.
            line.unmappable_.push_back(
                {line.bytes_.size(), line.bytes_.size() + (position - start), character});
            line.add(character, utf8.substr(start, position - start));
        }
    }
    return line;
}

LineColumns LineColumns::of_bytes(std::string_view cp437) {
    LineColumns line;
    for (const char byte : cp437) {
        line.add(cp437_character(static_cast<unsigned char>(byte)), std::string_view(&byte, 1));
    }
    return line;
}

void LineColumns::add(char32_t character, std::string_view bytes) {
    bytes_ += bytes;
    Place next = places_.back();
    next.byte = bytes_.size();
    // U+1F600 adds 4 to utf8, 2 to utf16 and 1 to utf32.
    next.utf8 += character < 0x80 ? 1 : character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
    next.utf16 += character < 0x10000 ? 1 : 2;
    next.utf32 += 1;
    places_.push_back(next);
}

// Takes the last place not past the byte. If a character holds bytes 0 to 2, byte 1 gives the
// column of its start; an offset past the end gives the last column.
int LineColumns::column_of_byte(std::size_t byte, PositionEncoding encoding) const {
    const auto after =
        std::upper_bound(places_.begin(), places_.end(), byte,
                         [](std::size_t b, const Place& place) { return b < place.byte; });
    return std::prev(after)->units(encoding);
}

// A column inside a character moves to its end: with U+1F600 first in the line, UTF-16 column 1
// gives byte 4. Columns past the end give the length of the line.
std::size_t LineColumns::byte_of_column(int column, PositionEncoding encoding) const {
    const auto at = std::find_if(places_.begin(), places_.end(), [&](const Place& place) {
        return place.units(encoding) >= column;
    });
    return at == places_.end() ? bytes_.size() : at->byte;
}

}  // namespace lsp
