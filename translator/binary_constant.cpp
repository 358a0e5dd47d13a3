#include "translator/binary_constant.h"

#include <cstdint>
#include <cstdlib>

namespace translator {
namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr int kGuardBits = 8;

// value = mantissa * 2^exponent, the mantissa's top bit (of `bits`) set;
// a zero mantissa is zero.
struct WorkingFloat {
    std::uint64_t mantissa = 0;
    int exponent = 0;
};

int bit_length(Wide value) {
    int bits = 0;
    for (; value != 0; value >>= 1) {
        ++bits;
    }
    return bits;
}

// value >> shift, rounded to nearest with ties to even.
Wide shifted_to_even(Wide value, int shift) {
    if (shift <= 0) {
        return value << -shift;
    }
    const Wide kept = value >> shift;
    const Wide rest = value & ((Wide{1} << shift) - 1);
    const Wide half = Wide{1} << (shift - 1);
    return rest > half || (rest == half && (kept & 1) != 0) ? kept + 1 : kept;
}

enum class Rounding { kToEven, kCutOff };

// `value` * 2^exponent to `bits` binary digits.
WorkingFloat normalised(Wide value, int exponent, int bits, Rounding rounding = Rounding::kToEven) {
    if (value == 0) {
        return {};
    }
    int shift = bit_length(value) - bits;
    value =
        rounding == Rounding::kCutOff && shift > 0 ? value >> shift : shifted_to_even(value, shift);
    if (bit_length(value) > bits) {  // rounding carried into a new digit
        value >>= 1;
        ++shift;
    }
    return {static_cast<std::uint64_t>(value), exponent + shift};
}

WorkingFloat product(const WorkingFloat& a, const WorkingFloat& b, int bits, Rounding rounding) {
    return normalised(Wide{a.mantissa} * b.mantissa, a.exponent + b.exponent, bits, rounding);
}

// 1/10 to `bits` digits, cut off: 2^(bits+3) / 10 has exactly `bits` digits.
WorkingFloat one_tenth(int bits) {
    return {static_cast<std::uint64_t>((Wide{1} << (bits + 3)) / 10), -(bits + 3)};
}

// The digits as a number, the excess over `bits` binary digits rounded.
WorkingFloat integer_of(std::string_view digits, int bits) {
    Wide value = 0;
    int exponent = 0;
    for (const char digit : digits) {
        value = value * 10 + static_cast<unsigned>(digit - '0');
        // Keep the product of the next digit within the wide type.
        while (bit_length(value) > 120) {
            value = shifted_to_even(value, 1);
            ++exponent;
        }
    }
    return normalised(value, exponent, bits);
}

std::string stored_bytes(const WorkingFloat& value, int mantissa_bits) {
    const auto size = static_cast<std::size_t>(mantissa_bits / 8);
    if (value.mantissa == 0) {
        return std::string(size + 1, '\0');
    }
    const int biased = value.exponent + mantissa_bits + 128;
    if (biased <= 0) {
        return std::string(size + 1, '\0');  // too small: zero
    }
    std::uint64_t mantissa = value.mantissa;
    if (biased > 0xFF) {
        mantissa = (std::uint64_t{1} << mantissa_bits) - 1;  // the largest value
    }
    mantissa &= ~(std::uint64_t{1} << (mantissa_bits - 1));  // the sign bit: positive
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i, mantissa >>= 8) {
        bytes += static_cast<char>(mantissa & 0xFF);
    }
    bytes += static_cast<char>(biased > 0xFF ? 0xFF : biased);
    return bytes;
}

}  // namespace

std::string binary_float(std::string_view digits, int exponent, FloatPrecision precision) {
    const int kept_bits = static_cast<int>(precision);
    const int bits = kept_bits + kGuardBits;
    WorkingFloat value = integer_of(digits, bits);
    if (value.mantissa != 0 && exponent != 0) {
        const WorkingFloat factor = exponent < 0 ? one_tenth(bits) : normalised(Wide{10}, 0, bits);
        WorkingFloat power = factor;
        for (int i = 1; i < std::abs(exponent); ++i) {
            power = product(power, factor, bits, Rounding::kToEven);
        }
        value = product(value, power, bits, Rounding::kCutOff);
    }
    return stored_bytes(normalised(value.mantissa, value.exponent, kept_bits), kept_bits);
}

}  // namespace translator
