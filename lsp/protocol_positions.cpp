/*
 * Converts between the byte offsets of the analysis and the line and character positions of the
 * protocol, and reads positions and document paths out of request parameters. Both directions go
 * through the same choice of column table, so a place sent to the client comes back as the same
 * byte. Bad parameters are thrown as RpcError, which the dispatcher turns into an error reply for
 * a request.
 */
#include "lsp/protocol_positions.h"

#include "lsp/file_uri.h"
#include "lsp/rpc_error.h"

namespace lsp {

using nlohmann::json;

LineColumns ProtocolPositions::columns(const std::string& file, int line,
                                       std::string_view line_bytes) const {
    if (const Document* document = documents_.find(file)) {
        const LineColumns* columns = document->text.line(static_cast<std::size_t>(line));
        // A place found in other bytes than the document's (never, as every
        // change analyses again) is counted by those bytes.
        if (columns != nullptr && columns->bytes() == line_bytes) {
            return *columns;
        }
    }
    // Here each byte counts as a character. The euro sign, which the code page lacks, is three
    // bytes and so three UTF-16 columns, where the document's own table counts one.
    return LineColumns::of_bytes(line_bytes);
}

// Start and end are bytes of line_bytes, not columns. In an open document's line "éA" the A is
// byte 1, which becomes character 1 in UTF-16 but 2 in UTF-8.
json ProtocolPositions::range(const std::string& file, int line, std::string_view line_bytes,
                              std::size_t start, std::size_t end) const {
    const LineColumns line_columns = columns(file, line, line_bytes);
    return {
        {"start", {{"line", line}, {"character", line_columns.column_of_byte(start, encoding_)}}},
        {"end", {{"line", line}, {"character", line_columns.column_of_byte(end, encoding_)}}}};
}

json ProtocolPositions::range(const Occurrence& occurrence) const {
    return range(occurrence.file, occurrence.line, occurrence.line_text, occurrence.start,
                 occurrence.end);
}

json ProtocolPositions::location(const Occurrence& occurrence) const {
    return {{"uri", uri_of_path(occurrence.file)}, {"range", range(occurrence)}};
}

// The inverse of range(): line_bytes must be the line as the programs read it, or an open
// document's table is not used.
std::size_t ProtocolPositions::byte_at(const std::string& file, int line,
                                       std::string_view line_bytes, int column) const {
    return columns(file, line, line_bytes).byte_of_column(column, encoding_);
}

TextPosition read_position(const json& params) {
    const auto position = params.find("position");
    if (position == params.end() || !position->is_object()) {
        throw RpcError(ErrorCode::kInvalidParams, "a position is needed");
    }
    const auto line = position->find("line");
    const auto character = position->find("character");
    // The order matters: the iterators are tested before they are followed, and the type before
    // the value is read. Negative numbers and fractions are not unsigned and are refused, and the
    // limit 2147483647 is the largest that fits the int below.
    if (line == position->end() || character == position->end() || !line->is_number_unsigned() ||
        !character->is_number_unsigned() || line->get<unsigned long long>() > 0x7FFFFFFF ||
        character->get<unsigned long long>() > 0x7FFFFFFF) {
        throw RpcError(ErrorCode::kInvalidParams, "a position is a line and a character, from 0");
    }
    return {line->get<int>(), character->get<int>()};
}

std::string read_document_path(const json& params) {
    if (!params.is_object()) {
        throw RpcError(ErrorCode::kInvalidParams, "the parameters are an object");
    }
    const auto document = params.find("textDocument");
    // contains() has to come before the index, as [] on a const object must not be given a missing
    // key.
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
