#pragma once

#include "common/file_system.h"

namespace common {

// The real file system, names taken relative to the current folder.
// Outputs are staged (see StagedOutput).
class DiskFileSystem : public FileSystem {
  public:
    bool present(const std::string& name) const override;
    bool exists(const std::string& name) const override;
    NameKind kind_of(const std::string& name) const override;
    bool same_file(const std::string& first, const std::string& second) const override;
    std::unique_ptr<ByteSource> open(const std::string& name) const override;
    std::unique_ptr<OutputFile> create(const std::string& name) override;
};

}  // namespace common
