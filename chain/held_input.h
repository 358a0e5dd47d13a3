#pragma once

#include <string>

#include "common/file_system.h"
#include "common/memory_file_system.h"

namespace chain {

// The file system of a run whose source is standard input ("-"): the chain
// reads its source more than once (the check of its line ends, its
// language, the run itself), and standard input can be read only once, so
// it is read whole at the start and held. Everything else, standard output
// too, is the file system beneath.
class HeldInput : public common::FileSystem {
  public:
    // Throws FileSystemError when standard input cannot be read.
    explicit HeldInput(common::FileSystem& beneath);

    bool present(const std::string& name) const override;
    bool exists(const std::string& name) const override;
    common::NameKind kind_of(const std::string& name) const override;
    bool same_file(const std::string& first, const std::string& second) const override;
    std::unique_ptr<common::ByteSource> open(const std::string& name) const override;
    std::unique_ptr<common::OutputFile> create(const std::string& name) override;

  private:
    common::FileSystem& beneath_;
    common::MemoryFileSystem held_;
};

}  // namespace chain
