#include "translator/reference_filter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "common/fold_case.h"
#include "translator/byte_mask.h"

namespace translator {
namespace {

// Four characters in a row, packed into one number, hashed to 16 bits.
constexpr std::uint32_t quad_hash(std::uint32_t quad) {
    return (quad * 0x9E3779B1u) >> 16;
}

// One bit for the hash of every four characters in a row of the keyword text.
constexpr std::array<std::uint64_t, 1024> make_quad_filter() {
    std::array<std::uint64_t, 1024> bits{};
    for (std::size_t i = 0; i + 4 <= kReferenceKeywords.size(); ++i) {
        std::uint32_t quad = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            quad = (quad << 8) | static_cast<unsigned char>(kReferenceKeywords[i + k]);
        }
        const std::uint32_t hash = quad_hash(quad);
        bits[hash >> 6] |= std::uint64_t{1} << (hash & 63);
    }
    return bits;
}

constexpr std::array<std::uint64_t, 1024> kQuadFilter = make_quad_filter();

// Each character folded when it occurs in the keyword text, else 0.
constexpr std::array<unsigned char, 256> make_keyword_characters() {
    std::array<unsigned char, 256> characters{};
    for (int c = 0; c < 256; ++c) {
        const char folded = common::fold_char(static_cast<char>(c));
        if (kReferenceKeywords.find(folded) != std::string_view::npos) {
            characters[static_cast<std::size_t>(c)] = static_cast<unsigned char>(folded);
        }
    }
    return characters;
}

constexpr std::array<unsigned char, 256> kKeywordCharacters = make_keyword_characters();

// The exact test on a stretch: every run of four or more characters of the
// keyword text has its four-character windows hashed.
bool stretch_may_hold_reference(std::string_view stretch) {
    std::uint32_t quad = 0;
    int run = 0;
    for (char c : stretch) {
        const unsigned char folded = kKeywordCharacters[static_cast<unsigned char>(c)];
        if (folded == 0) {
            run = 0;
            continue;
        }
        quad = (quad << 8) | folded;
        if (++run >= 4) {
            const std::uint32_t hash = quad_hash(quad);
            if ((kQuadFilter[hash >> 6] >> (hash & 63)) & 1) {
                return true;
            }
        }
    }
    return false;
}

// RUN, the one keyword shorter than four characters, in any letter case,
// at one of the places where three keyword characters stand in a row: bit
// j of starts stands for the character j - 3 places after base.
bool holds_run(std::string_view line, std::size_t base, std::uint64_t starts) {
    for (; starts != 0; starts &= starts - 1) {
        const std::size_t at = base + static_cast<std::size_t>(std::countr_zero(starts)) - 3;
        if (kKeywordCharacters[static_cast<unsigned char>(line[at])] == 'r' &&
            kKeywordCharacters[static_cast<unsigned char>(line[at + 1])] == 'u' &&
            kKeywordCharacters[static_cast<unsigned char>(line[at + 2])] == 'n') {
            return true;
        }
    }
    return false;
}

// The characters of the keyword text: ".", "b", "e", "g", "h", "l", "m" to
// "o" and "r" to "u". Letters are folded 16 at a time by setting bit 5, which also
// takes code 14 for ".": a false alarm, which the exact test behind the
// chunks sorts out.
struct KeywordCharacter {
    static bool takes(unsigned char c) { return kKeywordCharacters[c] != 0; }
#if defined(__SSE2__)
    static __m128i takes16(__m128i bytes) {
        const __m128i folded = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
        return _mm_or_si128(_mm_or_si128(in_range<'m', 'o'>(folded), in_range<'r', 'u'>(folded)),
                            any_of<'.', 'b', 'e', 'g', 'h', 'l'>(folded));
    }
    template <char... kCharacters>
    static __m128i any_of(__m128i bytes) {
        __m128i found = _mm_setzero_si128();
        ((found = _mm_or_si128(found, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(kCharacters)))), ...);
        return found;
    }
    // Shifted so that kLow becomes the least signed byte, the range is the
    // bytes below the least plus its width.
    template <char kLow, char kHigh>
    static __m128i in_range(__m128i bytes) {
        const __m128i shifted = _mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(0x80 - kLow)));
        return _mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(-128 + (kHigh - kLow + 1))));
    }
#endif
};

// One byte, a letter in either case: setting bit 5 folds the letters, and
// of all bytes only the two letters fold to the lower one. A blank is taken
// as it is.
template <char kByte>
struct FoldedByte {
    static constexpr unsigned char kFold = kByte == ' ' ? 0 : 0x20;
    static bool takes(unsigned char c) { return (c | kFold) == static_cast<unsigned char>(kByte); }
#if defined(__SSE2__)
    static __m128i takes16(__m128i bytes) {
        const __m128i folded = _mm_or_si128(bytes, _mm_set1_epi8(static_cast<char>(kFold)));
        return _mm_cmpeq_epi8(folded, _mm_set1_epi8(kByte));
    }
#endif
};

}  // namespace

// "GO " is rare: each chunk's G, O and blank bytes become bits, and a G
// with an O and a blank right behind it shows as one bit of their AND.
// Chunks overlap by two bytes so that no "GO " is split between them.
bool may_hold_go_to(std::string_view line) {
    constexpr std::size_t kChunk = 32;
    constexpr std::size_t kStep = kChunk - 2;
    for (std::size_t base = 0; base < line.size(); base += kStep) {
        const std::size_t count = std::min(kChunk, line.size() - base);
        const char* const text = line.data() + base;
        const std::uint32_t g = byte_mask<FoldedByte<'g'>>(text, count);
        if (g == 0) {
            continue;
        }
        const std::uint32_t o = byte_mask<FoldedByte<'o'>>(text, count);
        const std::uint32_t blank = byte_mask<FoldedByte<' '>>(text, count);
        if ((g & (o >> 1) & (blank >> 2)) != 0) {
            return true;
        }
        if (base + count == line.size()) {
            break;
        }
    }
    return false;
}

// Most lines hold no three keyword characters in a row at all. A chunk's
// characters become one bit each, and only a chunk with such a run
// (counting the three characters before it) gets the exact tests: for a
// keyword of the text where the run is four long, and for RUN.
bool may_hold_reference(std::string_view line) {
    constexpr std::size_t kChunk = 32;
    std::uint64_t previous = 0;  // bits of the three characters before the chunk
    for (std::size_t base = 0; base < line.size(); base += kChunk) {
        const std::size_t count = std::min(kChunk, line.size() - base);
        const std::uint64_t bits = byte_mask<KeywordCharacter>(line.data() + base, count);
        const std::uint64_t window = (bits << 3) | previous;
        const std::uint64_t three_in_a_row = window & (window >> 1) & (window >> 2);
        if ((three_in_a_row & (window >> 3)) != 0) {
            const std::size_t from = base >= 3 ? base - 3 : 0;
            if (stretch_may_hold_reference(line.substr(from, base + count - from))) {
                return true;
            }
        }
        if (three_in_a_row != 0 && holds_run(line, base, three_in_a_row)) {
            return true;
        }
        previous = (window >> count) & 7;
    }
    return false;
}

}  // namespace translator
