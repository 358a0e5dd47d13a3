/*
 * Packs lines of text into large byte blocks, each behind a short header of variable-length
 * numbers. A header gives the origin as a step from the line added before, even across blocks, so
 * lines can be decoded only in order from the first.
 */
#include "translator/pass_one_lines.h"

#include <algorithm>
#include <cstring>

#include "common/byte_buffer.h"

namespace translator {

// A line longer than a block gets one of its own size; what was left of the block before stays
// unused.
char* PassOneLines::room_in_new_block(std::size_t size) {
    Block block;
    block.size = std::max(kBlockSize, size);
    block.bytes = common::unzeroed_bytes(block.size);
    blocks_.push_back(std::move(block));
    return blocks_.back().bytes.get();
}

const char* PassOneLines::read_long_number(const char* from, std::uint64_t& number) {
    number = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*from++);
        number |= std::uint64_t{byte & 0x7Fu} << shift;
        if (byte < 0x80) {
            return from;
        }
    }
}

// Seven bits go to a byte, lowest first, the high bit meaning that more follow: 300 becomes AC 02
// in hex.
char* PassOneLines::write_number(char* to, std::uint64_t number) {
    while (number >= 0x80) {
        *to++ = static_cast<char>((number & 0x7F) | 0x80);
        number >>= 7;
    }
    *to++ = static_cast<char>(number);
    return to;
}

void PassOneLines::add(common::SourceLine origin, std::initializer_list<std::string_view> pieces) {
    std::size_t length = 0;
    for (std::string_view piece : pieces) {
        length += piece.size();
    }
    char* const start = room_for(kLongestHeader + length);
    char* to = write_number(start, length);
    // The sign moves to the lowest bit so that steps back stay short: -3 becomes 5, then 10 with
    // the file mark added, or 11 for a new file.
    const std::int64_t step = std::int64_t{origin.line} - last_origin_.line;
    const auto signed_step =
        (static_cast<std::uint64_t>(step) << 1) ^ static_cast<std::uint64_t>(step >> 63);
    const bool new_file = origin.file != last_origin_.file;
    to = write_number(to, (signed_step << 1) | (new_file ? 1 : 0));
    if (new_file) {
        to = write_number(to, static_cast<std::uint64_t>(std::int64_t{origin.file} + 1));
    }
    last_origin_ = origin;
    for (std::string_view piece : pieces) {
        if (!piece.empty()) {
            std::memcpy(to, piece.data(), piece.size());
            to += piece.size();
        }
    }
    blocks_.back().used += static_cast<std::size_t>(to - start);
    ++size_;
}

void PassOneLines::add_further_parts(std::span<const common::SourceLine> parts,
                                     std::span<const int> colons) {
    if (!keeps_further_parts_) {
        return;
    }
    // add has already counted its line, so size_ is that line's number; colons needs an entry for
    // each part.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        further_parts_.push_back({size_, parts[i], colons[i]});
    }
}

}  // namespace translator
