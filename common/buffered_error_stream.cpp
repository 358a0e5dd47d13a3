/*
 * Collects error text in a fixed block and hands it to descriptor 2 with raw write calls when the
 * block fills, when the stream is flushed or when the object is destroyed. Before each non-empty
 * block goes out, the other stream's buffer is synced, so its waiting text lands first.
 */
#include "common/buffered_error_stream.h"

#include <unistd.h>

#include <cerrno>

namespace common {

BufferedErrorStream::Buffer::Buffer(std::streambuf* before) : before_(before) {
    setp(bytes_.data(), bytes_.data() + bytes_.size());
}

bool BufferedErrorStream::Buffer::write_out() {
    const char* from = pbase();
    const char* const end = pptr();
    if (from != end && before_ != nullptr) {
        before_->pubsync();  // not flush(): that would come back here through the tie
    }
    while (from < end) {
        const ssize_t written = ::write(STDERR_FILENO, from, static_cast<std::size_t>(end - from));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A failed write drops the rest of the block: the put area becomes empty again, so
            // later text still finds room.
            setp(bytes_.data(), bytes_.data() + bytes_.size());
            return false;
        }
        from += written;
    }
    setp(bytes_.data(), bytes_.data() + bytes_.size());
    return true;
}

BufferedErrorStream::Buffer::int_type BufferedErrorStream::Buffer::overflow(int_type c) {
    if (!write_out()) {
        return traits_type::eof();
    }
    // The block is empty by now, so the character that found no room becomes its first.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int BufferedErrorStream::Buffer::sync() {
    return write_out() ? 0 : -1;
}

BufferedErrorStream::BufferedErrorStream(std::ostream& before)
    : buffer_(before.rdbuf()), stream_(&buffer_) {}

BufferedErrorStream::~BufferedErrorStream() {
    stream_.flush();
}

}  // namespace common
