#pragma once

#include <span>
#include <string>
#include <string_view>

namespace common {

// Token bytes of GW-BASIC's table that its readers and writers treat
// specially: they change how the bytes around them are read or written.
namespace token {
inline constexpr unsigned char kGoto = 0x89;
inline constexpr unsigned char kData = 0x84;
inline constexpr unsigned char kRem = 0x8F;
inline constexpr unsigned char kPrint = 0x91;
inline constexpr unsigned char kElse = 0xA1;
inline constexpr unsigned char kWhile = 0xB1;
inline constexpr unsigned char kUsr = 0xD0;
inline constexpr unsigned char kFn = 0xD1;
inline constexpr unsigned char kApostrophe = 0xD9;
inline constexpr unsigned char kPlus = 0xE9;
}  // namespace token

// The bytes of a tokenized file besides its keywords: the first byte of the
// file, and the bytes that mark a constant in a line (the constant's bytes
// follow, least significant first).
namespace stored {
inline constexpr unsigned char kTokenizedFile = 0xFF;
inline constexpr unsigned char kProtectedFile = 0xFE;  // encoded: it cannot be listed
inline constexpr unsigned char kOctal = 0x0B;          // two bytes
inline constexpr unsigned char kHexadecimal = 0x0C;    // two bytes
inline constexpr unsigned char kLinePointer = 0x0D;    // the address of a line, once run
inline constexpr unsigned char kLineNumber = 0x0E;     // two bytes
inline constexpr unsigned char kByteInteger = 0x0F;    // one byte
inline constexpr unsigned char kFirstDigit = 0x11;     // 0x11 to 0x1A: 0 to 9, no byte after
inline constexpr unsigned char kWordInteger = 0x1C;    // two bytes, with a sign
inline constexpr unsigned char kSingle = 0x1D;         // four bytes
inline constexpr unsigned char kDouble = 0x1F;         // eight bytes
}  // namespace stored

// The keywords of a tokenized program and their bytes: one byte from 0x81,
// or a prefix byte (0xFD, 0xFE, 0xFF) and a second byte from 0x81. Each
// list starts at 0x81; an empty entry is a free slot.
struct TokenTable {
    std::span<const std::string_view> one_byte;
    std::span<const std::string_view> fd, fe, ff;

    // Whether the byte starts a two-byte token (0xFD, 0xFE or 0xFF).
    static bool is_prefix(unsigned char byte) { return byte >= 0xFD; }

    // The spelling of a one-byte token as LIST writes it; empty for a byte
    // that is no token.
    std::string_view spelling(unsigned char token) const;
    // The spelling of a two-byte token, its prefix then its second byte;
    // empty for a pair that is no token.
    std::string_view spelling(unsigned char prefix, unsigned char token) const;
    // The bytes of a keyword spelt in upper case ("PRINT", "CHR$", "TAB(",
    // "+"); empty for a word that is no keyword.
    std::string bytes_of(std::string_view spelling) const;
};

// GW-BASIC's table, which its Dialect holds.
extern const TokenTable kGwBasicTokens;
inline const TokenTable& gw_basic_tokens() {
    return kGwBasicTokens;
}

}  // namespace common
