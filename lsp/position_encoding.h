#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace lsp {

// The units in which the protocol counts columns, agreed at initialize.
enum class PositionEncoding { kUtf8, kUtf16, kUtf32 };

// UTF-16 unless the client offers UTF-8 or UTF-32 under
// capabilities.general.positionEncodings, as the protocol has it.
PositionEncoding choose_position_encoding(const nlohmann::json& capabilities);
std::string_view encoding_name(PositionEncoding encoding);

}  // namespace lsp
