#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "common/source_places.h"

namespace translator {

// The lines that pass one writes and pass two reads, in order, held by the
// run alone, so that two runs in one folder never meet. Line n is the n-th
// line added; its number is not stored. A line may hold any byte, and
// keeps the source line it came from. The text lives in blocks that are
// filled once and never moved, each line after its length and origin, so
// that a growing program is neither copied nor indexed. Lengths and origins
// take a byte or two each (an origin is stored as the step from the line
// before): every byte of a large program's scratch lines costs memory that
// the run must touch.
//
// A joined line comes from several source lines, its origin being the
// first; the others are kept on a side list, and only when asked for: a
// run that writes no map needs none of them.
class PassOneLines {
  public:
    // One line made of the pieces written back to back.
    void add(common::SourceLine origin, std::initializer_list<std::string_view> pieces);

    // From now on add_further_parts keeps what it is given.
    void keep_further_parts() { keeps_further_parts_ = true; }
    // The source lines of the parts after the first of the line added last,
    // in order, and how many ":" its text holds before each; ignored unless
    // kept.
    void add_further_parts(std::span<const common::SourceLine> parts, std::span<const int> colons);

    int size() const { return size_; }

    // Calls visit(number, text, origin) for every line in order, numbers
    // from 1.
    template <typename Visit>
    void for_each(Visit visit) const;
    // Calls visit(number, origin, further_parts) for every line in order,
    // numbers from 1, without reading the text; further_parts is empty
    // unless kept.
    template <typename Visit>
    void for_each_place(Visit visit) const;
    // Calls visit(number, colons) for every kept part after the first, in
    // order: colons, how many ":" the line's text holds before the part.
    template <typename Visit>
    void for_each_further_part(Visit visit) const {
        for (const FurtherPart& part : further_parts_) {
            visit(part.line_number, part.colons_before);
        }
    }

  private:
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t used = 0;
        std::size_t size = 0;
    };
    static constexpr std::size_t kBlockSize = std::size_t{1} << 16;
    // Three numbers of seven bits a byte: the length, the step of the
    // origin's line with a mark for a change of file, and the file.
    static constexpr std::size_t kLongestHeader = 3 * 10;

    // Room for at least size bytes at the end of the last block.
    char* room_for(std::size_t size) {
        if (blocks_.empty() || size > blocks_.back().size - blocks_.back().used) {
            return room_in_new_block(size);
        }
        return blocks_.back().bytes.get() + blocks_.back().used;
    }
    char* room_in_new_block(std::size_t size);
    static char* write_number(char* to, std::uint64_t number);
    static const char* read_number(const char* from, std::uint64_t& number);
    static const char* read_long_number(const char* from, std::uint64_t& number);
    // Reads one header, moving origin on from the line before.
    static const char* read_header(const char* from, std::size_t& length,
                                   common::SourceLine& origin);

    // A source line of a part after the first of a joined line.
    struct FurtherPart {
        int line_number;  // of the scratch line
        common::SourceLine place;
        int colons_before;
    };

    std::vector<Block> blocks_;
    int size_ = 0;
    common::SourceLine last_origin_;
    bool keeps_further_parts_ = false;
    std::vector<FurtherPart> further_parts_;  // in the order of their lines
};

// Most numbers take one byte.
inline const char* PassOneLines::read_number(const char* from, std::uint64_t& number) {
    const auto byte = static_cast<unsigned char>(*from);
    if (byte < 0x80) {
        number = byte;
        return from + 1;
    }
    return read_long_number(from, number);
}

inline const char* PassOneLines::read_header(const char* from, std::size_t& length,
                                             common::SourceLine& origin) {
    std::uint64_t number;
    from = read_number(from, number);
    length = static_cast<std::size_t>(number);
    from = read_number(from, number);
    if ((number & 1) != 0) {
        std::uint64_t file;
        from = read_number(from, file);
        origin.file = static_cast<int>(static_cast<std::int64_t>(file) - 1);
    }
    // The step is stored with its sign in the lowest bit.
    const std::uint64_t step = number >> 1;
    const auto signed_step =
        static_cast<std::int64_t>(step >> 1) ^ -static_cast<std::int64_t>(step & 1);
    origin.line = static_cast<int>(origin.line + signed_step);
    return from;
}

template <typename Visit>
void PassOneLines::for_each(Visit visit) const {
    int number = 0;
    common::SourceLine origin;
    for (const Block& block : blocks_) {
        const char* at = block.bytes.get();
        const char* const end = at + block.used;
        while (at < end) {
            std::size_t length;
            at = read_header(at, length, origin);
            visit(++number, std::string_view(at, length), origin);
            at += length;
        }
    }
}

template <typename Visit>
void PassOneLines::for_each_place(Visit visit) const {
    int number = 0;
    common::SourceLine origin;
    std::vector<common::SourceLine> parts;
    auto next_part = further_parts_.begin();
    for (const Block& block : blocks_) {
        const char* at = block.bytes.get();
        const char* const end = at + block.used;
        while (at < end) {
            std::size_t length;
            at = read_header(at, length, origin) + length;
            ++number;
            parts.clear();
            for (; next_part != further_parts_.end() && next_part->line_number == number;
                 ++next_part) {
                parts.push_back(next_part->place);
            }
            visit(number, origin, std::span<const common::SourceLine>(parts));
        }
    }
}

}  // namespace translator
