#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace translator {

// Bit i set when byte i of a stretch of at most 32 bytes belongs to a class
// of bytes, so that a line is classified without a branch per byte. The
// class tells one byte at a time (static bool takes(unsigned char)) and,
// with SSE2, 16 at a time (static __m128i takes16(__m128i): all ones in
// each byte it takes; it may take a few more bytes where its user allows).
template <typename ByteClass>
std::uint32_t byte_mask(const char* text, std::size_t count);

namespace byte_mask_detail {

#if defined(__SSE2__)
template <typename ByteClass>
std::uint32_t mask16(__m128i bytes) {
    return static_cast<std::uint32_t>(_mm_movemask_epi8(ByteClass::takes16(bytes)));
}

inline __m128i load16(const char* text) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
}

inline __m128i load8(const char* text) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(text));
}

inline __m128i load4(const char* text) {
    std::int32_t four;
    std::memcpy(&four, text, sizeof four);
    return _mm_cvtsi32_si128(four);
}
#endif

}  // namespace byte_mask_detail

// A stretch shorter than a load is read as two overlapping loads, of its
// first and of its last bytes, so that no byte outside it is read; an
// overlapped byte gives the same bit twice.
template <typename ByteClass>
std::uint32_t byte_mask(const char* text, std::size_t count) {
#if defined(__SSE2__)
    using namespace byte_mask_detail;
    if (count >= 16) {
        const std::uint32_t first = mask16<ByteClass>(load16(text));
        const std::uint32_t last = mask16<ByteClass>(load16(text + count - 16));
        return first | (last << (count - 16));
    }
    if (count >= 8) {
        const std::uint32_t both =
            mask16<ByteClass>(_mm_unpacklo_epi64(load8(text), load8(text + count - 8)));
        return (both & 0xFF) | ((both >> 8) << (count - 8));
    }
    if (count >= 4) {
        const std::uint32_t both =
            mask16<ByteClass>(_mm_unpacklo_epi32(load4(text), load4(text + count - 4)));
        return (both & 0xF) | (((both >> 4) & 0xF) << (count - 4));
    }
#endif
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < count; ++i) {
        bits |= std::uint32_t{ByteClass::takes(static_cast<unsigned char>(text[i]))} << i;
    }
    return bits;
}

}  // namespace translator
