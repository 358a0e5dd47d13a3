#include "translator/reference_filter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "common/fold_case.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Bit i set when character i is one of the keyword text; one bit per
// character, count at most 32.
std::uint32_t keyword_character_bits_bytewise(const char* text, std::size_t count) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        bits |= std::uint32_t{kKeywordCharacters[c] != 0} << i;
    }
    return bits;
}

#if defined(__SSE2__)

// One bit per byte of 16, set for a character of the keyword text (its
// distinct characters are the parameters). Letters are folded by setting
// bit 5, which also takes byte 14 for ".": a false alarm, which the exact
// test behind this one sorts out.
template <char... kCharacters>
std::uint32_t bits_of_characters(__m128i bytes) {
    const __m128i folded = _mm_or_si128(bytes, _mm_set1_epi8(0x20));
    __m128i found = _mm_setzero_si128();
    ((found = _mm_or_si128(found, _mm_cmpeq_epi8(folded, _mm_set1_epi8(kCharacters)))), ...);
    return static_cast<std::uint32_t>(_mm_movemask_epi8(found));
}

std::uint32_t keyword_character_bits16(__m128i bytes) {
    return bits_of_characters<'.', 'b', 'e', 'g', 'm', 'n', 'o', 'r', 's', 't', 'u'>(bytes);
}

__m128i load16(const char* text) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
}

__m128i load8(const char* text) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(text));
}

__m128i load4(const char* text) {
    std::int32_t four;
    std::memcpy(&four, text, sizeof four);
    return _mm_cvtsi32_si128(four);
}

#endif

// The same 16 bytes at a time. A stretch shorter than a load is read as two
// overlapping loads, its first and its last bytes, so that no byte past it
// is touched: an overlapped character gives the same bit twice.
std::uint32_t keyword_character_bits(const char* text, std::size_t count) {
#if defined(__SSE2__)
    if (count >= 16) {
        const std::uint32_t first = keyword_character_bits16(load16(text));
        const std::uint32_t last = keyword_character_bits16(load16(text + count - 16));
        return first | (last << (count - 16));
    }
    if (count >= 8) {
        const std::uint32_t both =
            keyword_character_bits16(_mm_unpacklo_epi64(load8(text), load8(text + count - 8)));
        return (both & 0xFF) | ((both >> 8) << (count - 8));
    }
    if (count >= 4) {
        const std::uint32_t both =
            keyword_character_bits16(_mm_unpacklo_epi32(load4(text), load4(text + count - 4)));
        return (both & 0xF) | (((both >> 4) & 0xF) << (count - 4));
    }
#endif
    return keyword_character_bits_bytewise(text, count);
}

}  // namespace

// Most lines hold no four keyword characters in a row at all. A chunk's
// characters become one bit each, and only a chunk with such a run
// (counting the three characters before it) gets the exact test.
bool may_hold_reference(std::string_view line) {
    constexpr std::size_t kChunk = 32;
    std::uint64_t previous = 0;  // bits of the three characters before the chunk
    for (std::size_t base = 0; base < line.size(); base += kChunk) {
        const std::size_t count = std::min(kChunk, line.size() - base);
        const std::uint64_t bits = keyword_character_bits(line.data() + base, count);
        const std::uint64_t window = (bits << 3) | previous;
        if ((window & (window >> 1) & (window >> 2) & (window >> 3)) != 0) {
            const std::size_t from = base >= 3 ? base - 3 : 0;
            if (stretch_may_hold_reference(line.substr(from, base + count - from))) {
                return true;
            }
        }
        previous = (window >> count) & 7;
    }
    return false;
}

}  // namespace translator
