#pragma once

#include <string>
#include <string_view>

namespace translator {

// The two floating-point forms of a tokenized program, by the bits of their
// mantissa: 4 bytes (single) and 8 bytes (double), each in Microsoft Binary
// Format.
enum class FloatPrecision { kSingle = 24, kDouble = 56 };

// The bytes of the constant `digits` times ten to the power `exponent`
// (digits: decimal digits only, leading zeros allowed), as the interpreter
// stores it: the mantissa least significant byte first, its top bit the
// sign (always positive here), then the exponent biased by 128; a value too
// large for the form is its largest value.
//
// The interpreter's own conversion is not the correctly rounded one, and
// these are its steps: the digits' integer cut off to the form's width,
// then one multiplication or division by ten per power, each in a byte more
// than the form keeps, then one rounding to even. Its quirks are kept, for
// its bytes: the integer of the digits overflows at 2^127 whatever the
// exponent, and zero digits with a positive exponent make a tiny number,
// not zero (0E5 is about 1.5E-34).
std::string binary_float(std::string_view digits, int exponent, FloatPrecision precision);

}  // namespace translator
