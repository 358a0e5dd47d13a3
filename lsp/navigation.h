#pragma once

#include <nlohmann/json.hpp>

#include "lsp/document_store.h"
#include "lsp/protocol_positions.h"
#include "lsp/workspace.h"

namespace lsp {

// The requests about names: where one is defined, where it is used, the
// names a document defines, a new name for a label or procedure, and what
// a label became in the last translation. A file read by several open
// main sources gets the answers of all of them.
class Navigation {
  public:
    Navigation(const DocumentStore& documents, const Workspace& workspace,
               const ProtocolPositions& positions)
        : documents_(documents), workspace_(workspace), positions_(positions) {}

    nlohmann::json definition(const nlohmann::json& params) const;
    nlohmann::json references(const nlohmann::json& params) const;
    nlohmann::json document_symbols(const nlohmann::json& params) const;
    nlohmann::json rename(const nlohmann::json& params) const;
    nlohmann::json hover(const nlohmann::json& params) const;

  private:
    // The request's position: the document, its line and the byte in it.
    struct Place {
        std::string path;
        int line = 0;
        std::size_t byte = 0;
    };
    Place place_of(const nlohmann::json& params) const;
    // The symbol at the request's position, with its names from every
    // entry that reads the document; no kind when there is none.
    struct Found {
        std::optional<SymbolKind> kind;
        std::string name;
        std::vector<Occurrence> definitions;
        std::vector<Occurrence> references;
        std::vector<const Workspace::Entry*> entries;
    };
    Found symbol_at(const nlohmann::json& params) const;

    const DocumentStore& documents_;
    const Workspace& workspace_;
    const ProtocolPositions& positions_;
};

}  // namespace lsp
