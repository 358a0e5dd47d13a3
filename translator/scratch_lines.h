#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "translator/source_places.h"

namespace translator {

// The lines that pass one writes and pass two reads, in order, held by the
// run alone, so that two runs in one folder never meet. Line n is the n-th
// line added; its number is not stored. A line may hold any byte, and
// keeps the source line it came from. The text lives in blocks that are
// filled once and never moved, each line after its length and origin, so
// that a growing program is neither copied nor indexed.
class ScratchLines {
  public:
    // One line made of the pieces written back to back.
    void add(SourceLine origin, std::initializer_list<std::string_view> pieces);

    int size() const { return size_; }

    // Calls visit(number, text, origin) for every line in order, numbers
    // from 1.
    template <typename Visit>
    void for_each(Visit visit) const;

  private:
    using Length = std::uint32_t;
    static constexpr std::size_t kHeader = sizeof(Length) + sizeof(SourceLine);
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t used = 0;
        std::size_t size = 0;
    };
    static constexpr std::size_t kBlockSize = std::size_t{1} << 16;

    char* room_for(std::size_t length);

    std::vector<Block> blocks_;
    int size_ = 0;
};

template <typename Visit>
void ScratchLines::for_each(Visit visit) const {
    int number = 0;
    for (const Block& block : blocks_) {
        for (std::size_t at = 0; at < block.used;) {
            Length length;
            SourceLine origin;
            std::memcpy(&length, block.bytes.get() + at, sizeof length);
            std::memcpy(&origin, block.bytes.get() + at + sizeof length, sizeof origin);
            at += kHeader;
            visit(++number, std::string_view(block.bytes.get() + at, length), origin);
            at += length;
        }
    }
}

}  // namespace translator
