#include "translator/binary_constant.h"

#include <bit>
#include <cstdint>
#include <optional>

namespace translator {
namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr int kGuardBits = 8;
constexpr int kExponentBias = 128;
constexpr int kHighestExponent = 0xFF;

// The integer of decimal digits, or nothing once it reaches 2^127: the
// interpreter stores every integer of 128 bits or more as an overflow.
std::optional<Wide> integer_below_2_127(std::string_view digits) {
    constexpr Wide kLimit = Wide{1} << 127;
    Wide value = 0;
    for (const char digit : digits) {
        const auto digit_value = static_cast<unsigned>(digit - '0');
        if (value > (kLimit - 1 - digit_value) / 10) {
            return std::nullopt;
        }
        value = value * 10 + digit_value;
    }
    return value;
}

int bit_length(Wide value) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    const auto low = static_cast<std::uint64_t>(value);
    return static_cast<int>(high != 0 ? 64 + std::bit_width(high) : std::bit_width(low));
}

// A number as the interpreter works on it: a mantissa of `width` bits (the
// form's and a guard byte) whose top bit is set, and the biased exponent,
// which may leave the byte's range while it works. Value: mantissa *
// 2^(exponent - 128 - width).
class WorkingFloat {
  public:
    // The integer cut off (not rounded) to the form's bits. Zero keeps the
    // top bit of its mantissa, as the interpreter's unpacked zero does.
    WorkingFloat(Wide integer, FloatPrecision precision)
        : bits_(static_cast<int>(precision)), width_(bits_ + kGuardBits) {
        if (integer == 0) {
            mantissa_ = top_bit();
            return;
        }
        const int length = bit_length(integer);
        const Wide kept =
            length > bits_ ? integer >> (length - bits_) : integer << (bits_ - length);
        mantissa_ = kept << kGuardBits;
        exponent_ = kExponentBias + length;
    }

    // Bit by bit long division by ten, whose divisor is shifted right (its
    // last bits lost) rather than the remainder shifted left, and which
    // subtracts only when the remainder is greater, not equal.
    void divide_by_ten() {
        // Both widths fit in 64 bits, which keeps the loop cheap.
        std::uint64_t divisor = std::uint64_t{0xA} << (width_ - 4);
        auto remainder = static_cast<std::uint64_t>(mantissa_);
        std::uint64_t quotient = 0;
        for (; divisor != 0; divisor >>= 1) {
            quotient <<= 1;
            if (remainder > divisor) {
                remainder -= divisor;
                quotient |= 1;
            }
        }
        exponent_ -= 3;
        mantissa_ = quotient;
        while (mantissa_ < top_bit()) {
            mantissa_ <<= 1;
            --exponent_;
        }
    }

    // Ten times as 8x + 2x, the smaller term's lost bits kept as a sticky
    // lowest bit.
    void multiply_by_ten() {
        const bool lost_bits = (mantissa_ & 3) != 0;
        Wide sum = mantissa_ + (mantissa_ >> 2);
        exponent_ += 3;
        if (sum >> width_ != 0) {
            sum >>= 1;
            ++exponent_;
        }
        mantissa_ = lost_bits ? sum | 1 : sum;
    }

    // Whether every later division leaves zero or every later
    // multiplication an overflow: the exponent only falls or only rises.
    bool underflowed() const { return exponent_ <= 0; }
    bool overflowed() const { return exponent_ > kHighestExponent; }

    // The form's bytes, the guard byte rounded off to even.
    std::string stored() const {
        if (mantissa_ == 0 || exponent_ <= 0) {
            return zero_bytes();
        }
        Wide mantissa = mantissa_;
        int exponent = exponent_;
        while (mantissa < top_bit() - 1) {
            mantissa <<= 1;
            --exponent;
        }
        const unsigned guard = static_cast<unsigned>(mantissa & 0xFF);
        const bool round_up = guard > 0x80 || (guard == 0x80 && (mantissa & 0x100) != 0);
        mantissa = (mantissa >> kGuardBits) + (round_up ? 1 : 0);
        if (mantissa >> bits_ != 0) {
            mantissa >>= 1;
            ++exponent;
        }
        if (exponent > kHighestExponent) {
            return largest_bytes(bits_);
        }
        return bytes_of(mantissa, bits_, exponent <= 0 ? 0 : exponent);
    }

    std::string zero_bytes() const {
        return std::string(static_cast<std::size_t>(bits_ / 8 + 1), '\0');
    }

    static std::string largest_bytes(int bits) {
        return bytes_of((Wide{1} << bits) - 1, bits, kHighestExponent);
    }

  private:
    Wide top_bit() const { return Wide{1} << (width_ - 1); }

    // The mantissa least significant byte first, its top bit replaced by
    // the sign (positive), then the exponent byte.
    static std::string bytes_of(Wide mantissa, int bits, int exponent) {
        mantissa &= ~(Wide{1} << (bits - 1));
        std::string bytes;
        for (int i = 0; i < bits / 8; ++i, mantissa >>= 8) {
            bytes += static_cast<char>(mantissa & 0xFF);
        }
        bytes += static_cast<char>(exponent);
        return bytes;
    }

    int bits_;
    int width_;
    Wide mantissa_ = 0;
    int exponent_ = 0;
};

}  // namespace

std::string binary_float(std::string_view digits, int exponent, FloatPrecision precision) {
    const std::optional<Wide> integer = integer_below_2_127(digits);
    if (!integer) {
        return WorkingFloat::largest_bytes(static_cast<int>(precision));
    }
    WorkingFloat value(*integer, precision);
    for (; exponent < 0 && !value.underflowed(); ++exponent) {
        value.divide_by_ten();
    }
    for (; exponent > 0 && !value.overflowed(); --exponent) {
        value.multiply_by_ten();
    }
    return value.stored();
}

}  // namespace translator
