#pragma once

#include <array>
#include <cstddef>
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
    ~RunFiles();
    RunFiles(const RunFiles&) = delete;
    RunFiles& operator=(const RunFiles&) = delete;

    // Starts the file of a role. Throws FileSystemError.
    TextFileWriter& create(FileRole role, const std::string& name);
    // Gives the file its real name. Throws FileSystemError.
    void keep(FileRole role);
    // Throws the file away. With ExistingFile::kRemove, a file that already
    // bore its name goes too, unless the run reads that file.
    void drop(FileRole role, ExistingFile existing);

    // A file the run reads (input, include, library): never removed.
    void note_read(const std::string& name) { read_.push_back(name); }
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
};

}  // namespace common
