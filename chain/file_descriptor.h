#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace chain {

// An open descriptor, closed when its owner goes.
class FileDescriptor {
  public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~FileDescriptor() { close(); }

    int get() const { return fd_; }
    bool is_open() const { return fd_ >= 0; }
    void close();

  private:
    int fd_ = -1;
};

// Our own descriptors are kept off 0, 1 and 2, so that placing a child's
// standard ones can never overwrite another of them, even when the driver
// was started with one of those closed.
FileDescriptor above_standard(int fd);

struct Pipe {
    FileDescriptor read_end;
    FileDescriptor write_end;
};

// Both ends close on exec; none when the system has no descriptor to spare.
std::optional<Pipe> make_pipe();

void make_non_blocking(int fd);

// Writes all of it, waiting when the descriptor is non-blocking and full.
// Returns 0 or the errno of the failure.
int write_all(int fd, std::string_view bytes);

}  // namespace chain
