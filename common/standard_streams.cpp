/*
 * Puts the process's standard input and output behind the FileSystem interface, so that a run can
 * use the stream name like any other. Each method first tests for that name and otherwise passes
 * the call to the file system beneath. Input is read straight from its descriptor, while output
 * gathers in a string through a TextFileWriter and reaches its descriptor only in commit.
 */
#include "common/standard_streams.h"

#include <unistd.h>

#include <cerrno>

#include "common/file_system_error.h"

namespace common {
namespace {

constexpr const char* kInputName = "standard input";
constexpr const char* kOutputName = "standard output";

class StandardInput : public ByteSource {
  public:
    // A pipe or terminal may give fewer bytes than asked for; only 0 means the end. A read
    // interrupted by a signal is repeated, so EINTR never reaches the caller.
    std::size_t read(char* buffer, std::size_t size) override {
        for (;;) {
            const ssize_t got = ::read(STDIN_FILENO, buffer, size);
            if (got >= 0) {
                return static_cast<std::size_t>(got);
            }
            if (errno != EINTR) {
                throw FileSystemError::from_errno(kInputName, errno);
            }
        }
    }
};

// Held in memory, then written to standard output whole.
class StandardOutput : public OutputFile {
  public:
    StandardOutput() : writer_(string_sink(bytes_)) {}

    TextFileWriter& writer() override { return writer_; }
    void commit() override {
        // Closing comes first because it moves what the writer still buffers into bytes_; a
        // pointer and size taken earlier would miss that part.
        writer_.close();
        const char* next = bytes_.data();
        std::size_t left = bytes_.size();
        while (left > 0) {
            const ssize_t done = ::write(STDOUT_FILENO, next, left);
            if (done < 0) {
                if (errno == EINTR) {
                    continue;
                }
                throw FileSystemError::from_errno(kOutputName, errno);
            }
            // A write may take only a part: after 4096 of 10000 bytes, the next round offers the
            // remaining 5904.
            next += done;
            left -= static_cast<std::size_t>(done);
        }
    }
    void discard(ExistingFile) override { writer_.abandon(); }

  private:
    // Declared before writer_, whose sink keeps a reference to it, so it is built first and
    // destroyed last.
    std::string bytes_;
    TextFileWriter writer_;
};

}  // namespace

bool StandardStreams::present(const std::string& name) const {
    return names_a_stream(name) || beneath_.present(name);
}

bool StandardStreams::exists(const std::string& name) const {
    return names_a_stream(name) || beneath_.exists(name);
}

NameKind StandardStreams::kind_of(const std::string& name) const {
    return names_a_stream(name) ? NameKind::kOther : beneath_.kind_of(name);
}

bool StandardStreams::same_file(const std::string& first, const std::string& second) const {
    if (names_a_stream(first) || names_a_stream(second)) {
        return false;  // standard input and output are never the same file as another
    }
    return beneath_.same_file(first, second);
}

std::unique_ptr<ByteSource> StandardStreams::open(const std::string& name) const {
    return names_a_stream(name) ? std::make_unique<StandardInput>() : beneath_.open(name);
}

std::unique_ptr<OutputFile> StandardStreams::create(const std::string& name) {
    return names_a_stream(name) ? std::make_unique<StandardOutput>() : beneath_.create(name);
}

}  // namespace common
