#include "common/staged_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

std::string folder_of(const std::string& target) {
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// The temporary name is ".NAME.tmpPID_N" beside the target, with NAME cut
// short where the whole would pass the longest name the folder takes, so
// that an output whose own name is near that limit can still be staged.
std::string staging_prefix(const std::string& target) {
    const std::filesystem::path path(target);
    const long longest = ::pathconf(folder_of(target).c_str(), _PC_NAME_MAX);
    const std::string tail = ".tmp" + std::to_string(::getpid()) + '_';
    constexpr std::size_t kRoomForAttempt = 5;  // first_free_name tries at most 1001 names
    const std::size_t room = longest > 0 ? static_cast<std::size_t>(longest) : 255;
    std::string name = path.filename().string();
    const std::size_t fixed = 1 + tail.size() + kRoomForAttempt;
    name.resize(std::min(name.size(), room > fixed ? room - fixed : 0));
    return (path.parent_path() / ("." + name + tail)).string();
}

// Tries names until one is free; create makes the file or link under the
// name and returns false when the name is taken.
template <typename Create>
std::string first_free_name(const std::string& target, Create create) {
    const std::string prefix = staging_prefix(target);
    for (int attempt = 0;; ++attempt) {
        std::string name = prefix + std::to_string(attempt);
        if (create(name)) {
            return name;
        }
        if (errno != EEXIST || attempt > 1000) {
            throw FileSystemError::from_errno(target, errno);
        }
    }
}

// An unnamed file in the target's folder, or -1 where the file system (or
// the lack of /proc, through which it is linked) does not allow one. 0666
// lets the umask decide the permissions, as for any file the user creates.
int open_unnamed_file(const std::string& target) {
    if (::access("/proc/self/fd", X_OK) != 0) {
        return -1;
    }
    return ::open(folder_of(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

}  // namespace

StagedOutput::StagedOutput(std::string final_name)
    : final_name_(std::move(final_name)), target_path_(resolve_link(final_name_)) {
    struct stat info {};
    bool exists = ::stat(target_path_.c_str(), &info) == 0;
    if (!exists && ::stat(final_name_.c_str(), &info) == 0) {
        // A link that leads to no name, such as /dev/stdout to a pipe,
        // opens all the same.
        target_path_ = final_name_;
        exists = true;
    }
    if (exists && S_ISDIR(info.st_mode)) {
        throw FileSystemError::from_errno(final_name_, EISDIR);
    }
    if (exists && (!S_ISREG(info.st_mode) || names_a_device(final_name_))) {
        if (names_a_device(final_name_)) {
            target_path_ = final_name_;  // /dev/stdout stays the stream it names
        }
        staging_ = Staging::kDirect;
        writer_ = std::make_unique<TextFileWriter>(create_file_sink(target_path_));
        return;
    }
    unnamed_fd_ = open_unnamed_file(target_path_);
    if (unnamed_fd_ >= 0) {
        staging_ = Staging::kUnnamed;
        const int writing_fd = ::fcntl(unnamed_fd_, F_DUPFD_CLOEXEC, 0);
        if (writing_fd < 0) {
            const int error = errno;
            ::close(unnamed_fd_);
            throw FileSystemError::from_errno(final_name_, error);
        }
        start_writer(writing_fd);
        return;
    }
    // A failure here also reports the reason for a folder that is missing or
    // not writable, which the unnamed file met first.
    staging_ = Staging::kNamed;
    int fd = -1;
    staging_name_ = first_free_name(target_path_, [&fd](const std::string& name) {
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        return fd >= 0;
    });
    start_writer(fd);
}

void StagedOutput::start_writer(int fd) {
    writer_ = std::make_unique<TextFileWriter>(descriptor_sink(fd, final_name_));
}

StagedOutput::~StagedOutput() {
    if (!finished_) {
        discard(ExistingFile::kKeep);
    }
}

void StagedOutput::link_unnamed_file() {
    const std::string descriptor_path = "/proc/self/fd/" + std::to_string(unnamed_fd_);
    staging_name_ = first_free_name(target_path_, [&descriptor_path](const std::string& name) {
        return ::linkat(AT_FDCWD, descriptor_path.c_str(), AT_FDCWD, name.c_str(),
                        AT_SYMLINK_FOLLOW) == 0;
    });
}

void StagedOutput::finish() {
    if (written_) {
        return;
    }
    try {
        writer_->close();
        if (staging_ == Staging::kUnnamed) {
            link_unnamed_file();
        }
    } catch (const FileSystemError&) {
        discard(ExistingFile::kKeep);
        throw;
    }
    written_ = true;
    if (unnamed_fd_ >= 0) {
        ::close(unnamed_fd_);
        unnamed_fd_ = -1;
    }
}

void StagedOutput::commit() {
    finish();
    finished_ = true;
    if (!staging_name_.empty() && std::rename(staging_name_.c_str(), target_path_.c_str()) != 0) {
        const int error = errno;
        ::unlink(staging_name_.c_str());
        throw FileSystemError::from_errno(final_name_, error);
    }
}

void StagedOutput::discard(ExistingFile existing) {
    if (finished_) {
        return;  // a failed finish or commit has discarded it already
    }
    finished_ = true;
    writer_->abandon();
    if (unnamed_fd_ >= 0) {
        ::close(unnamed_fd_);  // the unnamed file goes with its last descriptor
        unnamed_fd_ = -1;
    }
    if (staging_ == Staging::kDirect) {
        return;
    }
    if (!staging_name_.empty()) {
        ::unlink(staging_name_.c_str());
    }
    struct stat info {};
    if (existing == ExistingFile::kRemove && ::lstat(target_path_.c_str(), &info) == 0 &&
        S_ISREG(info.st_mode)) {
        ::unlink(target_path_.c_str());
    }
}

}  // namespace common
