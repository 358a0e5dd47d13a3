#include "common/staged_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "common/file_identity.h"
#include "common/file_system_error.h"

namespace common {
namespace {

// Writing through a symbolic link writes the file it leads to, as a shell
// redirection would; the link itself stays.
std::string resolve_link(const std::string& name) {
    struct stat info {};
    if (::lstat(name.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        return resolved_path(name).string();
    }
    return name;
}

std::string staging_prefix(const std::string& target) {
    const std::filesystem::path path(target);
    const std::filesystem::path folder = path.parent_path();
    const std::string base = "." + path.filename().string() + ".tmp";
    return folder.empty() ? base : (folder / base).string();
}

// Creates a new file next to the target; 0666 lets the umask decide the
// permissions, as for any file the user creates.
int create_staging_file(const std::string& target, std::string& staging_name) {
    const std::string prefix = staging_prefix(target) + std::to_string(::getpid()) + "_";
    for (int attempt = 0;; ++attempt) {
        staging_name = prefix + std::to_string(attempt);
        const int fd = ::open(staging_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            return fd;
        }
        if (errno != EEXIST || attempt > 1000) {
            throw FileSystemError::from_errno(target, errno);
        }
    }
}

}  // namespace

StagedOutput::StagedOutput(std::string final_name)
    : final_name_(std::move(final_name)), target_path_(resolve_link(final_name_)) {
    struct stat info {};
    const bool exists = ::stat(target_path_.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) {
        throw FileSystemError::from_errno(final_name_, EISDIR);
    }
    if (exists && !S_ISREG(info.st_mode)) {
        writer_ = std::make_unique<TextFileWriter>(create_file_sink(target_path_));
        return;
    }
    const int fd = create_staging_file(target_path_, staging_name_);
    writer_ = std::make_unique<TextFileWriter>(descriptor_sink(fd, final_name_));
}

StagedOutput::~StagedOutput() {
    if (!finished_) {
        discard(false);
    }
}

void StagedOutput::commit() {
    try {
        writer_->close();
    } catch (const FileSystemError&) {
        discard(false);
        throw;
    }
    finished_ = true;
    if (!staging_name_.empty() && std::rename(staging_name_.c_str(), target_path_.c_str()) != 0) {
        const int error = errno;
        ::unlink(staging_name_.c_str());
        throw FileSystemError::from_errno(final_name_, error);
    }
}

void StagedOutput::discard(bool remove_existing) {
    finished_ = true;
    writer_->abandon();
    if (staging_name_.empty()) {
        return;
    }
    ::unlink(staging_name_.c_str());
    struct stat info {};
    if (remove_existing && ::lstat(target_path_.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        ::unlink(target_path_.c_str());
    }
}

}  // namespace common
