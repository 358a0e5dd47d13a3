#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lsp/editor_text.h"

namespace lsp {

// A document the editor has open under its absolute path: its text as the
// programs read it (code page 437 bytes) and as the editor counts columns.
struct Document {
    std::string uri;
    std::string path;
    EditorText text;
    int version = 0;
};

// The open documents, by absolute path.
class DocumentStore {
  public:
    void open(Document document);
    // Replaces the whole text (full synchronisation); false when not open.
    bool change(const std::string& path, EditorText text, int version);
    void close(const std::string& path) { documents_.erase(path); }

    const Document* find(const std::string& path) const;
    std::vector<std::string> paths() const;

  private:
    std::map<std::string, Document> documents_;
};

}  // namespace lsp
