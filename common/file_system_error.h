#pragma once

#include <stdexcept>
#include <string>

namespace common {

// A failure of the file system (a file that cannot be created, read or
// written). It is not an error in the user's source: it ends the run with
// exit status 2 and a message naming the file and the system's reason.
class FileSystemError : public std::runtime_error {
  public:
    FileSystemError(std::string file, std::string reason);

    const std::string& file() const { return file_; }
    const std::string& reason() const { return reason_; }

    // Builds the error from the errno value of the failed call.
    static FileSystemError from_errno(const std::string& file, int error_number);

  private:
    std::string file_;
    std::string reason_;
};

}  // namespace common
