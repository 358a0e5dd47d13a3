/*
 * Converts text between code page 437 bytes and UTF-8, with single Unicode characters as the step
 * between. Towards UTF-8, a byte is looked up in the table and its character appended in encoded
 * form. The way back decodes one character at a time and searches the same table for it, so the
 * two directions can't drift apart. The functions share no state but that constant table; the
 * caller's position carries the progress of a decoding loop.
 */
#include "lsp/cp437.h"

#include <algorithm>
#include <array>

namespace lsp {
namespace {

// The upper half of the code page; the lower half is ASCII.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

}  // namespace

void append_utf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The caller must keep position below text.size(), since the first byte is read unchecked. The
// lead byte gives the length and the top bits of the character, and each later byte adds six bits.
char32_t next_utf8_character(std::string_view text, std::size_t& position) {
    // Plain char may be signed; without the cast a byte such as 0xE2 would be negative and miss
    // the comparisons below.
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char first = byte(position);
    std::size_t length = 1;
    char32_t c = first;
    if (first >= 0xF0 && first < 0xF8) {
        length = 4;
        c = first & 0x07;
    } else if (first >= 0xE0) {
        length = 3;
        c = first & 0x0F;
    } else if (first >= 0xC0) {
        length = 2;
        c = first & 0x1F;
    } else if (first >= 0x80) {
        ++position;
        return 0xFFFD;
    }
    if (length > 1) {
        // A sequence cut off by the end of the text moves on by one byte only: a final E2 82 gives
        // U+FFFD for E2, and the next call gives another for the stray 82.
        if (position + length > text.size()) {
            ++position;
            return 0xFFFD;
        }
        for (std::size_t i = 1; i < length; ++i) {
            if ((byte(position + i) & 0xC0) != 0x80) {
                ++position;
                return 0xFFFD;
            }
            // E2 82 AC starts with c = 2, then becomes 0x82, then 0x20AC.
            c = (c << 6) | (byte(position + i) & 0x3F);
        }
    }
    position += length;
    return c;
}

char32_t cp437_character(unsigned char byte) {
    return byte < 0x80 ? byte : kUpperHalf[byte - 0x80u];
}

std::string cp437_to_utf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        append_utf8(text, cp437_character(static_cast<unsigned char>(b)));
    }
    return text;
}

// The index in the table plus 0x80 is the byte: U+00E9 stands at index 2 and gives 0x82. U+FFFD is
// not in the table, so malformed UTF-8 ends up as a character without a byte.
std::optional<char> cp437_byte(char32_t c) {
    if (c < 0x80) {
        return static_cast<char>(c);
    }
    const auto found = std::find(kUpperHalf.begin(), kUpperHalf.end(), c);
    if (found == kUpperHalf.end()) {
        return std::nullopt;
    }
    return static_cast<char>(0x80 + (found - kUpperHalf.begin()));
}

std::string utf8_to_cp437(std::string_view text, bool* unmappable) {
    std::string bytes;
    bytes.reserve(text.size());
    bool lost = false;
    // The decoder moves position by at least one byte per call, which is what ends this loop.
    for (std::size_t position = 0; position < text.size();) {
        if (const std::optional<char> byte = cp437_byte(next_utf8_character(text, position))) {
            bytes += *byte;
        } else {
            bytes += '?';
            lost = true;
        }
    }
    if (unmappable != nullptr) {
        *unmappable = lost;
    }
    return bytes;
}

}  // namespace lsp
