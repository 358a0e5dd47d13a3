#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lsp {

// Sources are bytes in the PC code page 437; the protocol speaks Unicode
// (UTF-8 in its JSON). Every byte has a character, so reading never fails.
std::string cp437_to_utf8(std::string_view bytes);

// The way back for text from the editor. A character the code page lacks
// becomes '?', and unmappable is set, so that an edit can be refused.
std::string utf8_to_cp437(std::string_view text, bool* unmappable = nullptr);

// The Unicode character of one byte, and the byte of a character if the
// code page has one.
char32_t cp437_character(unsigned char byte);
std::optional<char> cp437_byte(char32_t c);

// UTF-8 itself. next_utf8_character reads the character at position and
// moves past it; a malformed sequence gives U+FFFD for its first byte.
void append_utf8(std::string& text, char32_t c);
char32_t next_utf8_character(std::string_view text, std::size_t& position);

}  // namespace lsp
