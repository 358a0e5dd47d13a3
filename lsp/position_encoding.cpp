/*
 * Converts between byte offsets in a code page 437 line and the columns the client counts, in the
 * encoding chosen from its capabilities. Both conversions add up units_of from the start of the
 * line, so they undo each other at character boundaries.
 */
#include "lsp/position_encoding.h"

#include <algorithm>

#include "lsp/cp437.h"

namespace lsp {
namespace {

int units_of(unsigned char byte, PositionEncoding encoding) {
    if (encoding != PositionEncoding::kUtf8) {
        return 1;
    }
    // In UTF-8 'A' takes 1 unit, byte 0x82 (U+00E9) takes 2 and byte 0xB0 (U+2591) takes 3.
    const char32_t c = cp437_character(byte);
    return c < 0x80 ? 1 : (c < 0x800 ? 2 : 3);
}

}  // namespace

PositionEncoding choose_position_encoding(const nlohmann::json& capabilities) {
    const auto general = capabilities.find("general");
    if (general == capabilities.end() || !general->is_object()) {
        return PositionEncoding::kUtf16;
    }
    const auto offered = general->find("positionEncodings");
    if (offered == general->end() || !offered->is_array()) {
        return PositionEncoding::kUtf16;
    }
    // The client's order is its preference; UTF-16 is always understood.
    for (const nlohmann::json& name : *offered) {
        // Unknown names are passed over: an offer of "utf-7", "utf-32", "utf-8" gives UTF-32.
        if (name == "utf-8") {
            return PositionEncoding::kUtf8;
        }
        if (name == "utf-32") {
            return PositionEncoding::kUtf32;
        }
        if (name == "utf-16") {
            return PositionEncoding::kUtf16;
        }
    }
    return PositionEncoding::kUtf16;
}

std::string_view encoding_name(PositionEncoding encoding) {
    switch (encoding) {
        case PositionEncoding::kUtf8:
            return "utf-8";
        case PositionEncoding::kUtf32:
            return "utf-32";
        case PositionEncoding::kUtf16:
            break;
    }
    return "utf-16";
}

int column_of_byte(std::string_view line, std::size_t byte, PositionEncoding encoding) {
    int column = 0;
    // A byte past the end is held to the line's length and gives the column after its last
    // character.
    for (std::size_t i = 0; i < std::min(byte, line.size()); ++i) {
        column += units_of(static_cast<unsigned char>(line[i]), encoding);
    }
    return column;
}

std::size_t byte_of_column(std::string_view line, int column, PositionEncoding encoding) {
    int units = 0;
    std::size_t byte = 0;
    // With byte 0x82 first, UTF-8 column 1 lies inside it: one step makes units 2 and the result
    // is byte 1. Column 0 gives byte 0.
    while (byte < line.size() && units < column) {
        units += units_of(static_cast<unsigned char>(line[byte]), encoding);
        ++byte;
    }
    return byte;
}

}  // namespace lsp
