#pragma once

#include <string>

#include "common/disk_file_system.h"
#include "common/file_system.h"
#include "common/memory_file_system.h"
#include "lsp/document_store.h"

namespace lsp {

// The file system of one analysis: an open document is read from the
// editor's text, any other file from the disk, and everything the runs
// write stays in memory, so the server never writes a file. What a run
// wrote (the structured source wode makes for kirn) is read back from
// memory first.
class OverlayFileSystem : public common::FileSystem {
  public:
    explicit OverlayFileSystem(const DocumentStore& documents) : documents_(documents) {}

    // A file that exists for this analysis only.
    void put(const std::string& name, std::string bytes);
    // The bytes of a file as the analysis sees it; empty when it has none.
    std::string bytes(const std::string& name) const;

    bool present(const std::string& name) const override;
    bool same_file(const std::string& first, const std::string& second) const override;
    std::unique_ptr<common::ByteSource> open(const std::string& name) const override;
    std::unique_ptr<common::OutputFile> create(const std::string& name) override;

  private:
    const DocumentStore& documents_;
    common::MemoryFileSystem written_;  // by absolute path
    common::DiskFileSystem disk_;
};

}  // namespace lsp
