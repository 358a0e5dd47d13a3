#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "lsp/position_encoding.h"
#include "lsp/symbol_index.h"

namespace lsp {

// Positions and ranges of the protocol from places in code-page-437
// lines, counted in the agreed encoding.
nlohmann::json position_json(int line, std::string_view text, std::size_t byte,
                             PositionEncoding encoding);
nlohmann::json range_json(int line, std::string_view text, std::size_t start, std::size_t end,
                          PositionEncoding encoding);
nlohmann::json range_json(const Occurrence& occurrence, PositionEncoding encoding);
nlohmann::json location_json(const Occurrence& occurrence, PositionEncoding encoding);

// A position of the protocol, checked: throws RpcError (InvalidParams)
// when it is missing or malformed.
struct TextPosition {
    int line = 0;
    int character = 0;
};
TextPosition read_position(const nlohmann::json& params);
// The absolute path of params.textDocument.uri, checked the same way.
std::string read_document_path(const nlohmann::json& params);

}  // namespace lsp
