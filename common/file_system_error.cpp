/*
 * Joins a file name and a reason into one exception message, such as "A.P: reason".
 */
#include "common/file_system_error.h"

#include <cstring>

namespace common {

// The base is initialised first, so the message is built before file and reason are moved from.
FileSystemError::FileSystemError(std::string file, std::string reason)
    : std::runtime_error(file + ": " + reason),
      file_(std::move(file)),
      reason_(std::move(reason)) {}

FileSystemError FileSystemError::from_errno(const std::string& file, int error_number) {
    return FileSystemError(file, std::strerror(error_number));
}

}  // namespace common
