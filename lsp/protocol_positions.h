#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "lsp/document_store.h"
#include "lsp/line_columns.h"
#include "lsp/position_encoding.h"
#include "lsp/symbol_index.h"

namespace lsp {

// Places in the lines the programs read, as positions and ranges of the
// protocol in the agreed encoding, and back. A line of an open document is
// counted as the editor holds it; any other file's line as the code page
// shows it.
class ProtocolPositions {
  public:
    ProtocolPositions(const DocumentStore& documents, const PositionEncoding& encoding)
        : documents_(documents), encoding_(encoding) {}

    // line_bytes: the line as the programs read it, for a file not open.
    nlohmann::json range(const std::string& file, int line, std::string_view line_bytes,
                         std::size_t start, std::size_t end) const;
    nlohmann::json range(const Occurrence& occurrence) const;
    nlohmann::json location(const Occurrence& occurrence) const;
    // The byte of the line at a column of the protocol.
    std::size_t byte_at(const std::string& file, int line, std::string_view line_bytes,
                        int column) const;

  private:
    LineColumns columns(const std::string& file, int line, std::string_view line_bytes) const;

    const DocumentStore& documents_;
    const PositionEncoding& encoding_;
};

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
