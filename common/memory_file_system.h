#pragma once

#include <map>
#include <string>

#include "common/file_system.h"

namespace common {

// Files as named strings, for running a whole program in one process
// without touching the disk: tests and fuzzing. A name is one file; no
// folders, no links.
class MemoryFileSystem : public FileSystem {
  public:
    // A write that would make a file longer than largest_file fails as a
    // full disk would: a runaway run then ends in order instead of taking
    // all memory.
    explicit MemoryFileSystem(std::size_t largest_file = std::size_t{1} << 30)
        : largest_file_(largest_file) {}

    void put(const std::string& name, std::string bytes) { files_[name] = std::move(bytes); }
    bool holds(const std::string& name) const { return files_.count(name) > 0; }
    // The bytes of a file; empty when there is none.
    std::string bytes(const std::string& name) const;
    const std::map<std::string, std::string>& files() const { return files_; }
    // Every file, handed over: the file system is empty afterwards.
    std::map<std::string, std::string> take_files() { return std::move(files_); }

    bool present(const std::string& name) const override;
    bool exists(const std::string& name) const override { return holds(name); }
    bool same_file(const std::string& first, const std::string& second) const override;
    std::unique_ptr<ByteSource> open(const std::string& name) const override;
    std::unique_ptr<OutputFile> create(const std::string& name) override;

  private:
    std::size_t largest_file_;
    std::map<std::string, std::string> files_;
};

}  // namespace common
