/*
 * Appends records of length, origin and text to a chain of blocks: add sums the pieces, gets one
 * stretch from room_for for header and text together, and copies them in, in the layout that
 * for_each walks.
 */
#include "translator/scratch_lines.h"

#include <algorithm>

namespace translator {

char* ScratchLines::room_for(std::size_t length) {
    // A record never spans two blocks: the tail left in a full block stays unused, and a record
    // above 65536 bytes gets a block of its own size.
    if (blocks_.empty() || length > blocks_.back().size - blocks_.back().used) {
        Block block;
        block.size = std::max(kBlockSize, length);
        block.bytes = std::make_unique_for_overwrite<char[]>(block.size);
        blocks_.push_back(std::move(block));
    }
    Block& block = blocks_.back();
    char* room = block.bytes.get() + block.used;
    block.used += length;
    return room;
}

void ScratchLines::add(SourceLine origin, std::initializer_list<std::string_view> pieces) {
    Length length = 0;
    for (std::string_view piece : pieces) {
        length += static_cast<Length>(piece.size());
    }
    char* to = room_for(kHeader + length);
    // Copied as bytes because records are packed back to back, so a header may start at an
    // unaligned address.
    std::memcpy(to, &length, sizeof length);
    std::memcpy(to + sizeof length, &origin, sizeof origin);
    to += kHeader;
    for (std::string_view piece : pieces) {
        if (!piece.empty()) {
            std::memcpy(to, piece.data(), piece.size());
            to += piece.size();
        }
    }
    ++size_;
}

}  // namespace translator
