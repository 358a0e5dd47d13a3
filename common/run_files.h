#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/file_system.h"

namespace common {

// The files a run writes, by role. Maps and dependency rules are read by
// tools of the host, so their lines end the Unix way.
enum class FileRole { kOutput, kListing, kMap, kDependencies };

// The one owner of what a run creates: every file it writes is staged here
// under its role and bears its real name only when kept. Whatever is not
// kept when the run ends, on any path (a summary that drops it, a failure
// of the file system, a stop by a signal), goes; the files the run reads are
// never removed.
class RunFiles {
  public:
    explicit RunFiles(FileSystem& files) : files_(files) {}
    const FileSystem& files() const { return files_; }
    ~RunFiles();
    RunFiles(const RunFiles&) = delete;
    RunFiles& operator=(const RunFiles&) = delete;

    // Starts the file of a role. Throws FileSystemError.
    TextFileWriter& create(FileRole role, const std::string& name);
    // The writer of a file being written, or nullptr.
    TextFileWriter* writer(FileRole role) {
        Written& written = slot(role);
        return written.file ? &written.file->writer() : nullptr;
    }
    // Gives the file its real name. Throws FileSystemError.
    void keep(FileRole role);
    // Gives every file being written its real name, or none: all are closed
    // first, so that a failure to write one (a full disk) leaves every old
    // file of those names as it was. Throws FileSystemError.
    void keep_all();
    // Throws the file away. With ExistingFile::kRemove, a file that already
    // bore its name goes too, unless the run reads that file.
    void drop(FileRole role, ExistingFile existing);

    // A file the run reads (input, include, library): never removed.
    void note_read(const std::string& name) { read_.push_back(name); }
    // Limits ExistingFile::kRemove to the files for which removable holds
    // (a caller that removes only what it wrote before).
    void remove_only(std::function<bool(const std::string&)> removable) {
        removable_ = std::move(removable);
    }
    // The role of a file this run is writing, when the name leads to one.
    std::optional<FileRole> written_as(const std::string& name) const;

  private:
    struct Written {
        std::string name;
        std::unique_ptr<OutputFile> file;
    };
    static constexpr std::size_t kRoles = 4;

    Written& slot(FileRole role) { return written_[static_cast<std::size_t>(role)]; }
    bool is_read(const std::string& name) const;

    FileSystem& files_;
    std::array<Written, kRoles> written_;
    std::vector<std::string> read_;
    std::function<bool(const std::string&)> removable_;
};

}  // namespace common
