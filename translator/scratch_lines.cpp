#include "translator/scratch_lines.h"

#include <algorithm>
#include <cstring>

namespace translator {

char* ScratchLines::room_for(std::size_t length) {
    if (length > free_size_) {
        const std::size_t size = std::max(kBlockSize, length);
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        free_ = blocks_.back().get();
        free_size_ = size;
    }
    char* room = free_;
    free_ += length;
    free_size_ -= length;
    return room;
}

void ScratchLines::add(std::initializer_list<std::string_view> pieces) {
    std::size_t length = 0;
    for (std::string_view piece : pieces) {
        length += piece.size();
    }
    char* const start = room_for(length);
    char* to = start;
    for (std::string_view piece : pieces) {
        if (!piece.empty()) {
            std::memcpy(to, piece.data(), piece.size());
            to += piece.size();
        }
    }
    lines_.emplace_back(start, length);
}

}  // namespace translator
