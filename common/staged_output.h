#pragma once

#include <memory>
#include <string>

#include "common/text_file_writer.h"

namespace common {

// An output file written under a temporary name in the output's folder and
// given its real name only when the run keeps it, so no run leaves a partial
// output under the real name. An existing output that is not a regular file
// (a device such as /dev/null or /dev/full) is written directly instead:
// renaming over it would replace the device.
class StagedOutput {
  public:
    // Throws FileSystemError when the file cannot be created.
    explicit StagedOutput(std::string final_name);
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    TextFileWriter& writer() { return *writer_; }

    // Closes the file and gives it the real name. Throws FileSystemError.
    void commit();
    // Removes what was written. With remove_existing, a regular file that
    // already bore the real name goes too, as creating the output would
    // have replaced it.
    void discard(bool remove_existing);

  private:
    std::string final_name_;
    std::string target_path_;   // the real name with a symbolic link resolved
    std::string staging_name_;  // empty when writing the target directly
    std::unique_ptr<TextFileWriter> writer_;
    bool finished_ = false;
};

}  // namespace common
