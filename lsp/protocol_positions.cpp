/*
 * Translates between the protocol's JSON and the lines, byte offsets and paths used inside.
 * Outgoing values nest: a location holds a range, and a range two positions. Incoming fields are
 * checked before they are read, and a bad one throws RpcError with InvalidParams, which the
 * dispatcher turns into the reply.
 */
#include "lsp/protocol_positions.h"

#include "lsp/file_uri.h"
#include "lsp/rpc_error.h"

namespace lsp {

using nlohmann::json;

// The text must be that line's own bytes, as the column depends on the characters before the byte.
json position_json(int line, std::string_view text, std::size_t byte, PositionEncoding encoding) {
    return {{"line", line}, {"character", column_of_byte(text, byte, encoding)}};
}

json range_json(int line, std::string_view text, std::size_t start, std::size_t end,
                PositionEncoding encoding) {
    return {{"start", position_json(line, text, start, encoding)},
            {"end", position_json(line, text, end, encoding)}};
}

json range_json(const Occurrence& occurrence, PositionEncoding encoding) {
    return range_json(occurrence.line, occurrence.line_text, occurrence.start, occurrence.end,
                      encoding);
}

json location_json(const Occurrence& occurrence, PositionEncoding encoding) {
    return {{"uri", uri_of_path(occurrence.file)}, {"range", range_json(occurrence, encoding)}};
}

TextPosition read_position(const json& params) {
    const auto position = params.find("position");
    if (position == params.end() || !position->is_object()) {
        throw RpcError(ErrorCode::kInvalidParams, "a position is needed");
    }
    const auto line = position->find("line");
    const auto character = position->find("character");
    // The end checks must come before the dereferences. Negative and fractional numbers are not
    // unsigned and are refused, and the bound keeps the values within int: 2147483648 is turned
    // down.
    if (line == position->end() || character == position->end() || !line->is_number_unsigned() ||
        !character->is_number_unsigned() || line->get<unsigned long long>() > 0x7FFFFFFF ||
        character->get<unsigned long long>() > 0x7FFFFFFF) {
        throw RpcError(ErrorCode::kInvalidParams, "a position is a line and a character, from 0");
    }
    // The character is still in the client's units; byte_of_column makes a byte of it once the
    // line's text is known.
    return {line->get<int>(), character->get<int>()};
}

std::string read_document_path(const json& params) {
    if (!params.is_object()) {
        throw RpcError(ErrorCode::kInvalidParams, "the parameters are an object");
    }
    const auto document = params.find("textDocument");
    // contains comes before the [] lookup because a const json must not be indexed by a key it
    // lacks.
    if (document == params.end() || !document->is_object() || !document->contains("uri") ||
        !(*document)["uri"].is_string()) {
        throw RpcError(ErrorCode::kInvalidParams, "textDocument.uri is needed");
    }
    const std::optional<std::string> path = path_of_uri((*document)["uri"].get<std::string>());
    if (!path) {
        throw RpcError(ErrorCode::kInvalidParams, "only file: URIs of this machine are served");
    }
    return *path;
}

}  // namespace lsp
