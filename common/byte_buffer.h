#pragma once

#include <cstddef>
#include <cstring>
#include <memory>

namespace common {

// An array of bytes left as allocated, for buffers that are always written
// before they are read. Some standard libraries (emscripten's among them)
// lack make_unique_for_overwrite; plain new[] does the same there.
inline std::unique_ptr<char[]> unzeroed_bytes(std::size_t size) {
#if defined(__cpp_lib_smart_ptr_for_overwrite)
    return std::make_unique_for_overwrite<char[]>(size);
#else
    return std::unique_ptr<char[]>(new char[size]);
#endif
}

// Room for bytes that are always written before they are read. Unlike a
// vector it does not zero them first: every file a run opens has such a
// buffer of 64 KiB, and zeroing it dominated short runs.
class ByteBuffer {
  public:
    explicit ByteBuffer(std::size_t size) : bytes_(unzeroed_bytes(size)), size_(size) {}

    char* data() { return bytes_.get(); }
    const char* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    char& operator[](std::size_t at) { return bytes_[at]; }
    char operator[](std::size_t at) const { return bytes_[at]; }

    // Larger, keeping every byte held so far.
    void grow(std::size_t size) {
        auto larger = unzeroed_bytes(size);
        std::memcpy(larger.get(), bytes_.get(), size_);
        bytes_ = std::move(larger);
        size_ = size;
    }

  private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_;
};

}  // namespace common
