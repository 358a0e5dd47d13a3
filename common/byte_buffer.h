#pragma once

#include <cstddef>
#include <cstring>
#include <memory>

namespace common {

// Room for bytes that are always written before they are read. Unlike a
// vector it does not zero them first: every file a run opens has such a
// buffer of 64 KiB, and zeroing it dominated short runs.
class ByteBuffer {
  public:
    explicit ByteBuffer(std::size_t size)
        : bytes_(std::make_unique_for_overwrite<char[]>(size)), size_(size) {}

    char* data() { return bytes_.get(); }
    const char* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    char& operator[](std::size_t at) { return bytes_[at]; }
    char operator[](std::size_t at) const { return bytes_[at]; }

    // Larger, keeping every byte held so far.
    void grow(std::size_t size) {
        auto larger = std::make_unique_for_overwrite<char[]>(size);
        std::memcpy(larger.get(), bytes_.get(), size_);
        bytes_ = std::move(larger);
        size_ = size;
    }

  private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_;
};

}  // namespace common
