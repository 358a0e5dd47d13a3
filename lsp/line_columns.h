#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/position_encoding.h"

namespace lsp {

// One line both as the editor holds it (Unicode characters) and as the
// programs read it (code-page-437 bytes), character by character, so that a
// place in the one is found in the other in every encoding of the protocol.
// A character the code page lacks is given to the programs as its UTF-8
// bytes, which is what they read of it once the editor has saved the file.
class LineColumns {
  public:
    // The editor's text of a line, in UTF-8.
    static LineColumns of_editor_text(std::string_view utf8);
    // A line the programs read from the disk: every byte is one character.
    static LineColumns of_bytes(std::string_view cp437);

    // The line as the programs read it.
    const std::string& bytes() const { return bytes_; }

    // The column of a byte; a byte inside a character gives the character's
    // start, a byte past the line its end.
    int column_of_byte(std::size_t byte, PositionEncoding encoding) const;
    // The byte at a column; a column inside a character gives the
    // character's end, one past the line the line's end.
    std::size_t byte_of_column(int column, PositionEncoding encoding) const;

    // A character of the editor's text that the code page lacks, by the
    // bytes it became.
    struct Unmappable {
        std::size_t start = 0;
        std::size_t end = 0;
        char32_t character = 0;
    };
    const std::vector<Unmappable>& unmappable() const { return unmappable_; }

  private:
    LineColumns();
    void add(char32_t character, std::string_view bytes);

    // Where a character begins, in bytes and in each encoding's units.
    struct Place {
        std::size_t byte = 0;
        int utf8 = 0;
        int utf16 = 0;
        int utf32 = 0;
        int units(PositionEncoding encoding) const;
    };
    std::vector<Place> places_;  // one per character, then the line's end
    std::string bytes_;
    std::vector<Unmappable> unmappable_;
};

}  // namespace lsp
