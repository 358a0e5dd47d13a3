#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

namespace lsp {

// The units in which the protocol counts columns, agreed at initialize.
enum class PositionEncoding { kUtf8, kUtf16, kUtf32 };

// UTF-16 unless the client offers UTF-8 or UTF-32 under
// capabilities.general.positionEncodings, as the protocol has it.
PositionEncoding choose_position_encoding(const nlohmann::json& capabilities);
std::string_view encoding_name(PositionEncoding encoding);

// Columns in a line of code-page-437 bytes: every byte is one character of
// the Basic Multilingual Plane, one UTF-16 or UTF-32 unit and one to three
// UTF-8 bytes.
int column_of_byte(std::string_view line, std::size_t byte, PositionEncoding encoding);
// The byte at a column; a column past the end or inside a character gives
// the end of that character.
std::size_t byte_of_column(std::string_view line, int column, PositionEncoding encoding);

}  // namespace lsp
