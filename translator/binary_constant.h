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
// sign (always positive here), then the exponent biased by 128; zero is all
// zero bytes, and a value too large for the form is its largest value.
//
// The interpreter's own conversion is not the correctly rounded one: it
// works in eight bits more than the form keeps, takes 1/10 cut off to that
// width, raises it (or 10) to the power by repeated multiplication, rounding
// each product to even, cuts the product of the digits and the power off to
// that width, and rounds the result to the form to even. Its bytes differ
// from the correctly rounded ones in about one constant in a hundred; these
// steps give its bytes for all but a few in a thousand (the table of the
// tests lists those).
std::string binary_float(std::string_view digits, int exponent, FloatPrecision precision);

}  // namespace translator
