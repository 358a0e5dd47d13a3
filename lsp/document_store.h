#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lsp {

// A document the editor has open: its text as the programs read it (code
// page 437 bytes) under its absolute path.
struct Document {
    std::string uri;
    std::string path;
    std::string bytes;
    int version = 0;
};

// The open documents, by absolute path.
class DocumentStore {
  public:
    void open(Document document);
    // Replaces the whole text (full synchronisation); false when not open.
    bool change(const std::string& path, std::string bytes, int version);
    void close(const std::string& path) { documents_.erase(path); }

    const Document* find(const std::string& path) const;
    std::vector<std::string> paths() const;

  private:
    std::map<std::string, Document> documents_;
};

}  // namespace lsp
