/*
 * Gathers lines in a buffer and hands them to a sink, which is either a file descriptor or a
 * caller's string. Pieces that are long or do not fit go through append_large, which flushes
 * before it goes on, so the bytes keep their order. Only close delivers the last buffered bytes
 * and reports their errors; a writer that is abandoned or destroyed before that drops them.
 */
#include "common/text_file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/file_system_error.h"

namespace common {
namespace {

// Most files a run writes are small: the buffer starts small and doubles,
// as it fills, up to the flush size. Fewer, larger writes (256 KiB rather
// than 64) make a run with 21 MB of output a few per cent faster.
constexpr std::size_t kFirstFlushSize = 1 << 12;
constexpr std::size_t kFlushSize = 1 << 18;

class DescriptorSink : public ByteSink {
  public:
    DescriptorSink(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
    ~DescriptorSink() override {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    DescriptorSink(const DescriptorSink&) = delete;
    DescriptorSink& operator=(const DescriptorSink&) = delete;

    void write(const char* bytes, std::size_t size) override {
        while (size > 0) {
            const ssize_t done = ::write(fd_, bytes, size);
            if (done < 0) {
                if (errno == EINTR) {
                    continue;
                }
                throw FileSystemError::from_errno(name_, errno);
            }
            bytes += done;
            size -= static_cast<std::size_t>(done);
        }
    }

    void close() override {
        const int fd = fd_;
        // Cleared before the call, so that the destructor does not close the same number again
        // when this throws: by then it may belong to another file.
        fd_ = -1;
        if (fd >= 0 && ::close(fd) != 0) {
            throw FileSystemError::from_errno(name_, errno);
        }
    }

  private:
    int fd_;
    std::string name_;
};

class StringSink : public ByteSink {
  public:
    // Only a reference is kept, so the string must outlive the sink.
    explicit StringSink(std::string& bytes) : bytes_(bytes) {}
    void write(const char* bytes, std::size_t size) override { bytes_.append(bytes, size); }
    void close() override {}

  private:
    std::string& bytes_;
};

}  // namespace

std::unique_ptr<ByteSink> create_file_sink(const std::string& name) {
    // O_TRUNC empties an existing file here, before the first byte is written.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        throw FileSystemError::from_errno(name, errno);
    }
    return descriptor_sink(fd, name);
}

std::unique_ptr<ByteSink> descriptor_sink(int fd, std::string name) {
    return std::make_unique<DescriptorSink>(fd, std::move(name));
}

std::unique_ptr<ByteSink> string_sink(std::string& bytes) {
    return std::make_unique<StringSink>(bytes);
}

TextFileWriter::TextFileWriter(std::unique_ptr<ByteSink> sink)
    : sink_(std::move(sink)), buffer_(kFirstFlushSize) {}

TextFileWriter::~TextFileWriter() {
    abandon();
}

void TextFileWriter::write_line(std::string_view text) {
    append(text);
    end_line();
}

void TextFileWriter::write_line(std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) {
        append(piece);
    }
    end_line();
}

void TextFileWriter::append_large(std::string_view bytes) {
    if (bytes.size() > buffer_.size() - used_) {
        make_room();
        // Still too long for the emptied buffer, so it skips the buffer. With 4096 bytes of
        // buffer, a piece of 10000 first has it flushed and doubled to 8192, then goes to the sink
        // directly.
        if (bytes.size() > buffer_.size()) {
            sink_->write(bytes.data(), bytes.size());
            return;
        }
    }
    std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
}

void TextFileWriter::make_room() {
    flush();
    if (buffer_.size() < kFlushSize) {
        // Nothing needs copying over, as flush has just left used_ at 0. Six doublings take 4096
        // to exactly kFlushSize, where growth stops.
        buffer_ = ByteBuffer(buffer_.size() * 2);
    }
}

void TextFileWriter::flush() {
    if (used_ > 0) {
        sink_->write(buffer_.data(), used_);
        // Reached only when the write did not throw; after a failure the bytes still count as
        // buffered.
        used_ = 0;
    }
}

void TextFileWriter::close() {
    if (!sink_) {
        return;
    }
    if (line_ends_ == LineEnds::kDos) {
        append("\x1a");
    }
    flush();
    // Moving the sink out first leaves the writer closed even if the sink's close throws, so a
    // second call returns at once. If the flush above throws, sink_ stays for abandon to release.
    auto sink = std::move(sink_);
    sink->close();
}

void TextFileWriter::abandon() {
    used_ = 0;
    // Destroying a descriptor sink closes its descriptor and ignores the result.
    sink_.reset();
}

}  // namespace common
