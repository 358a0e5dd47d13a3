#pragma once

#include <string>

#include "common/file_system.h"
#include "common/memory_file_system.h"

namespace chain {

// The file system of a chained run: the structured source that wode makes
// for kirn lives in memory under its name, so that no file of the user's
// is written or shadowed on disk; every other name is the disk's.
class ChainFileSystem : public common::FileSystem {
  public:
    ChainFileSystem(common::FileSystem& beneath, std::string in_memory)
        : beneath_(beneath), in_memory_(std::move(in_memory)) {}

    bool present(const std::string& name) const override;
    common::NameKind kind_of(const std::string& name) const override;
    bool same_file(const std::string& first, const std::string& second) const override;
    std::unique_ptr<common::ByteSource> open(const std::string& name) const override;
    std::unique_ptr<common::OutputFile> create(const std::string& name) override;

  private:
    bool is_in_memory(const std::string& name) const;

    common::FileSystem& beneath_;
    std::string in_memory_;
    common::MemoryFileSystem memory_;
};

}  // namespace chain
