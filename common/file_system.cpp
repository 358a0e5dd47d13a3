/*
 * Collects a whole file through the given FileSystem in blocks of 16384 bytes, until a read
 * returns 0.
 */
#include "common/file_system.h"

namespace common {

std::string whole_file(const FileSystem& files, const std::string& name) {
    const std::unique_ptr<ByteSource> source = files.open(name);
    std::string bytes;
    char block[1 << 14];
    while (const std::size_t got = source->read(block, sizeof block)) {
        bytes.append(block, got);
    }
    return bytes;
}

}  // namespace common
