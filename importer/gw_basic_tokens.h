#pragma once

#include <string_view>

namespace importer {

// Token bytes of the tokenized program format that the reader treats
// specially: they change how the bytes after them are read or written.
namespace token {
inline constexpr unsigned char kData = 0x84;
inline constexpr unsigned char kRem = 0x8F;
inline constexpr unsigned char kElse = 0xA1;
inline constexpr unsigned char kWhile = 0xB1;
inline constexpr unsigned char kUsr = 0xD0;
inline constexpr unsigned char kFn = 0xD1;
inline constexpr unsigned char kApostrophe = 0xD9;
inline constexpr unsigned char kPlus = 0xE9;
}  // namespace token

// Whether the byte starts a two-byte token (0xFD, 0xFE or 0xFF).
bool is_token_prefix(unsigned char byte);

// The spelling of a one-byte token (0x81 to 0xF4) as LIST writes it;
// empty for a byte that is no token.
std::string_view keyword_spelling(unsigned char token);

// The spelling of a two-byte token, its prefix then its second byte;
// empty for a pair that is no token.
std::string_view prefixed_keyword_spelling(unsigned char prefix, unsigned char token);

}  // namespace importer
