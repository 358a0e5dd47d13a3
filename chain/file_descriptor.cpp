/*
 * Owns raw descriptors, makes pipes whose ends lie above 2, and writes whole buffers even when a
 * descriptor takes only part at a time.
 */
#include "chain/file_descriptor.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace chain {
namespace {

// How long a write to a full pipe waits before it tries again.
constexpr int kWriteWaitMilliseconds = 100;

}  // namespace

void FileDescriptor::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

FileDescriptor above_standard(int fd) {
    if (fd < 0 || fd > STDERR_FILENO) {
        return FileDescriptor(fd);
    }
    // Owning the low descriptor here closes it on return, whether or not the copy was made; a
    // failed copy gives -1, which is_open reports as closed.
    FileDescriptor low(fd);
    return FileDescriptor(::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
}

std::optional<Pipe> make_pipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    Pipe pipe{above_standard(ends[0]), above_standard(ends[1])};
    // If only one end could be moved up, the return closes the other.
    if (!pipe.read_end.is_open() || !pipe.write_end.is_open()) {
        return std::nullopt;
    }
    return pipe;
}

void make_non_blocking(int fd) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

int write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written >= 0) {
            // A short write is normal: of 10 bytes with 4 taken, the last 6 go round again.
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            pollfd writable{fd, POLLOUT, 0};
            ::poll(&writable, 1, kWriteWaitMilliseconds);
        } else if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

}  // namespace chain
