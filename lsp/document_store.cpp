/*
 * Keeps the editor's open documents in a map from path to text and version.
 */
#include "lsp/document_store.h"

namespace lsp {

// Opening a path that is already open replaces the former document whole.
void DocumentStore::open(Document document) {
    std::string path = document.path;
    documents_[path] = std::move(document);
}

bool DocumentStore::change(const std::string& path, EditorText text, int version) {
    const auto found = documents_.find(path);
    if (found == documents_.end()) {
        return false;
    }
    found->second.text = std::move(text);
    found->second.version = version;
    return true;
}

// The pointer holds until the path is closed; a change overwrites the document it points to.
const Document* DocumentStore::find(const std::string& path) const {
    const auto found = documents_.find(path);
    return found == documents_.end() ? nullptr : &found->second;
}

std::vector<std::string> DocumentStore::paths() const {
    std::vector<std::string> paths;
    for (const auto& [path, document] : documents_) {
        paths.push_back(path);
    }
    return paths;
}

}  // namespace lsp
