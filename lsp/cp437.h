#pragma once

#include <string>
#include <string_view>

namespace lsp {

// Sources are bytes in the PC code page 437; the protocol speaks Unicode
// (UTF-8 in its JSON). Every byte has a character, so reading never fails.
std::string cp437_to_utf8(std::string_view bytes);

// The way back for text from the editor. A character the code page lacks
// becomes '?', and unmappable is set, so that an edit can be refused.
std::string utf8_to_cp437(std::string_view text, bool* unmappable = nullptr);

// The Unicode character of one byte.
char32_t cp437_character(unsigned char byte);

}  // namespace lsp
