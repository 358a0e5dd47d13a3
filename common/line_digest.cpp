#include "common/line_digest.h"

#include <cstdint>

namespace common {

std::string line_digest(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        line = {};
    } else {
        line = line.substr(first, line.find_last_not_of(" \t") + 1 - first);
    }
    // FNV-1a: stable everywhere, and a clash between two lines of one
    // source only costs the old number of one of them.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : line) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string digest(16, '0');
    for (std::size_t i = digest.size(); i-- > 0; hash >>= 4) {
        digest[i] = kDigits[hash & 0xf];
    }
    return digest;
}

}  // namespace common
