#pragma once

#include <memory>
#include <string>

#include "common/file_system.h"
#include "common/text_file_writer.h"

namespace common {

// An output file on disk that bears its real name only once the run keeps
// it. Where the file system allows, it is written as an unnamed file
// (O_TMPFILE), linked under a temporary name in the output's folder only to
// be renamed over the target at once: a killed run leaves nothing behind,
// and an old output stays whole until the new one is. Elsewhere it is
// written under a temporary name in that folder. An existing output that is
// not a regular file (a device such as /dev/null or /dev/full) is written
// directly: renaming over it would replace the device.
class StagedOutput : public OutputFile {
  public:
    // Throws FileSystemError when the file cannot be created.
    explicit StagedOutput(std::string final_name);
    ~StagedOutput() override;
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    TextFileWriter& writer() override { return *writer_; }
    void finish() override;
    void commit() override;
    void discard(ExistingFile existing) override;

  private:
    enum class Staging { kUnnamed, kNamed, kDirect };

    void start_writer(int fd);
    // Gives the unnamed file the temporary name that is renamed over the
    // target.
    void link_unnamed_file();

    std::string final_name_;
    std::string target_path_;   // the real name with a symbolic link resolved
    std::string staging_name_;  // the temporary name, once there is one
    Staging staging_ = Staging::kDirect;
    int unnamed_fd_ = -1;  // kept open for linking an unnamed file
    std::unique_ptr<TextFileWriter> writer_;
    bool written_ = false;   // closed, and under its temporary name
    bool finished_ = false;  // committed or discarded
};

}  // namespace common
