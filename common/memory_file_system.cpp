/*
 * Keeps files as strings in a map and lets outputs join it only on commit. create() hands out a
 * MemoryOutput whose writer fills a private string through a size-capped sink. commit() moves that
 * string into the shared map, while discard() leaves the map alone unless told to remove the old
 * file.
 */
#include "common/memory_file_system.h"

#include <cerrno>

#include "common/file_system_error.h"

namespace common {
namespace {

// Appends to a string up to its largest size.
class CappedStringSink : public ByteSink {
  public:
    CappedStringSink(std::string& bytes, const std::string& name, std::size_t largest)
        : bytes_(bytes), name_(name), largest_(largest) {}

    void write(const char* bytes, std::size_t size) override {
        // Comparing with the room left avoids adding sizes that could overflow. With a largest
        // size of 10 and 8 bytes held, 3 more exceed the 2 left and throw before anything is
        // appended.
        if (size > largest_ - bytes_.size()) {
            throw FileSystemError::from_errno(name_, EFBIG);
        }
        bytes_.append(bytes, size);
    }
    void close() override {}

  private:
    std::string& bytes_;
    const std::string& name_;
    std::size_t largest_;
};

// Collects what is written and hands it to the file system on commit.
class MemoryOutput : public OutputFile {
  public:
    MemoryOutput(std::map<std::string, std::string>& files, std::string name,
                 std::size_t largest_file)
        : files_(files),
          name_(std::move(name)),
          writer_(std::make_unique<CappedStringSink>(bytes_, name_, largest_file)) {}

    TextFileWriter& writer() override { return writer_; }
    void commit() override {
        // Closed before the move, so that text the writer passes on while closing still reaches
        // bytes_.
        writer_.close();
        files_[name_] = std::move(bytes_);
    }
    void discard(ExistingFile existing) override {
        writer_.abandon();
        if (existing == ExistingFile::kRemove) {
            files_.erase(name_);
        }
    }

  private:
    std::map<std::string, std::string>& files_;
    std::string name_;
    std::string bytes_;
    // Declared last, so it is destroyed before name_ and bytes_, to which its sink holds
    // references.
    TextFileWriter writer_;
};

}  // namespace

std::string MemoryFileSystem::bytes(const std::string& name) const {
    const auto found = files_.find(name);
    return found == files_.end() ? std::string() : found->second;
}

bool MemoryFileSystem::present(const std::string& name) const {
    const auto found = files_.find(name);
    // An empty file is held and can be opened, yet is not present.
    return found != files_.end() && !found->second.empty();
}

bool MemoryFileSystem::same_file(const std::string& first, const std::string& second) const {
    return first == second;
}

std::unique_ptr<ByteSource> MemoryFileSystem::open(const std::string& name) const {
    const auto found = files_.find(name);
    if (found == files_.end()) {
        throw FileSystemError::from_errno(name, ENOENT);
    }
    return string_source(found->second);
}

std::unique_ptr<OutputFile> MemoryFileSystem::create(const std::string& name) {
    return std::make_unique<MemoryOutput>(files_, name, largest_file_);
}

}  // namespace common
