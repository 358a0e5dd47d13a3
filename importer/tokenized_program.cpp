#include "importer/tokenized_program.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/token_table.h"

namespace importer {
namespace {

namespace stored = common::stored;

using common::stored::kProtectedFile;
using common::stored::kTokenizedFile;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool is_letter_or_digit(char c) {
    return is_letter(c) || is_digit(c);
}

std::string hex_byte(unsigned char byte) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    return {kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

std::string in_base(unsigned value, unsigned base) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), kDigits[value % base]);
        value /= base;
    } while (value != 0);
    return text;
}

// ---------------------------------------------------------------------------
// Floating-point constants: Microsoft Binary Format, written as LIST writes
// them. The decimal digits come from the exact value, so that no rounding of
// a host format changes the last digit shown.

// A non-negative number as its decimal digits (most significant first, no
// leading zeros) times ten to the power `scale`.
struct Decimal {
    std::string digits;
    int scale = 0;
};

// digits * factor + carry, in place; digits least significant first.
void multiply_digits(std::vector<unsigned char>& digits, unsigned factor) {
    unsigned carry = 0;
    for (unsigned char& digit : digits) {
        const unsigned product = digit * factor + carry;
        digit = static_cast<unsigned char>(product % 10);
        carry = product / 10;
    }
    for (; carry != 0; carry /= 10) {
        digits.push_back(static_cast<unsigned char>(carry % 10));
    }
}

// mantissa * 2^binary_exponent, exactly.
Decimal exact_decimal(std::uint64_t mantissa, int binary_exponent) {
    std::vector<unsigned char> digits;  // least significant first
    for (; mantissa != 0; mantissa /= 10) {
        digits.push_back(static_cast<unsigned char>(mantissa % 10));
    }
    Decimal result;
    for (int i = 0; i < binary_exponent; ++i) {
        multiply_digits(digits, 2);
    }
    // m / 2^k = m * 5^k / 10^k
    for (int i = binary_exponent; i < 0; ++i) {
        multiply_digits(digits, 5);
        --result.scale;
    }
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        result.digits.push_back(static_cast<char>('0' + *digit));
    }
    return result;
}

int bit_length(std::uint64_t value) {
    int bits = 0;
    for (; value != 0; value >>= 1) {
        ++bits;
    }
    return bits;
}

// Whether the dropped digits (a fraction, most significant first) make the
// number round up. The interpreter first rounds the number, scaled to the
// digits shown, to its own precision and then to whole digits; the dropped
// fraction therefore rounds up from just below one half: from
// 1/2 - 2^-(j+1), where j binary places of the fraction survive the first
// rounding.
bool rounds_up(std::string_view dropped, int fraction_bits) {
    std::string threshold = "5";
    if (fraction_bits > 0) {
        // (2^j - 1) / 2^(j+1), written as j+1 decimal places
        std::uint64_t numerator = (std::uint64_t{1} << fraction_bits) - 1;
        for (int i = 0; i <= fraction_bits; ++i) {
            numerator *= 5;
        }
        threshold = std::to_string(numerator);
        threshold.insert(0, static_cast<std::size_t>(fraction_bits + 1) - threshold.size(), '0');
    }
    const std::size_t length = std::max(dropped.size(), threshold.size());
    std::string fraction(dropped);
    fraction.append(length - fraction.size(), '0');
    threshold.append(length - threshold.size(), '0');
    return fraction >= threshold;
}

// Rounds to at most `precision` significant digits as the interpreter's
// listing does for a number of `mantissa_bits` binary digits, and drops the
// trailing zeros.
Decimal rounded(Decimal number, std::size_t precision, int mantissa_bits,
                bool nines_carry_large_numbers) {
    if (number.digits.size() > precision) {
        const std::string_view dropped = std::string_view(number.digits).substr(precision);
        const std::uint64_t kept = std::stoull(number.digits.substr(0, precision));
        // Scaling a large single-precision number down, the interpreter
        // takes all nines and any fraction for the next power of ten.
        const bool scaled_down = static_cast<int>(number.digits.size()) - 1 + number.scale >=
                                 static_cast<int>(precision);
        const bool all_nines = nines_carry_large_numbers && scaled_down &&
                               kept == std::stoull(std::string(precision, '9'));
        const bool round_up =
            (all_nines && dropped.find_first_not_of('0') != std::string_view::npos) ||
            rounds_up(dropped, std::max(0, mantissa_bits - bit_length(kept)));
        number.scale += static_cast<int>(number.digits.size() - precision);
        number.digits.resize(precision);
        std::size_t place = precision;
        while (round_up && place > 0 && number.digits[place - 1] == '9') {
            number.digits[--place] = '0';
        }
        if (round_up && place == 0) {
            number.digits.insert(number.digits.begin(), '1');
        } else if (round_up) {
            ++number.digits[place - 1];
        }
    }
    while (number.digits.size() > 1 && number.digits.back() == '0') {
        number.digits.pop_back();
        ++number.scale;
    }
    return number;
}

struct FloatStyle {
    std::size_t precision;                  // significant digits shown
    char exponent_letter;                   // E or D
    std::string_view fixed_integer_suffix;  // after a fixed form without a point
    std::string_view fixed_suffix;          // after any fixed form
};

constexpr FloatStyle kSingleStyle{7, 'E', "!", ""};
constexpr FloatStyle kDoubleStyle{16, 'D', "#", "#"};

// Plain digits while they fit in the precision; an exponent otherwise.
std::string format_decimal(const Decimal& number, const FloatStyle& style) {
    const int count = static_cast<int>(number.digits.size());
    const int exponent = count - 1 + number.scale;  // of the first digit
    const int precision = static_cast<int>(style.precision);
    std::string text;
    if (exponent >= 0 && exponent < precision) {
        const auto integer_digits = static_cast<std::size_t>(exponent + 1);
        text = number.digits.substr(0, integer_digits);
        text.append(integer_digits - text.size(), '0');
        if (number.digits.size() > integer_digits) {
            text += '.' + number.digits.substr(integer_digits);
            return text + std::string(style.fixed_suffix);
        }
        return text + std::string(style.fixed_integer_suffix);
    }
    if (exponent < 0 && -exponent - 1 + count <= precision) {
        text = '.' + std::string(static_cast<std::size_t>(-exponent - 1), '0') + number.digits;
        return text + std::string(style.fixed_suffix);
    }
    text = number.digits.substr(0, 1);
    if (count > 1) {
        text += '.' + number.digits.substr(1);
    }
    text += style.exponent_letter;
    text += exponent < 0 ? '-' : '+';
    const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
    return text + std::string(magnitude.size() < 2 ? 1 : 0, '0') + magnitude;
}

// The bytes of a constant in Microsoft Binary Format: the mantissa least
// significant byte first with the sign in the top bit of its last byte, then
// the exponent biased by 128; exponent 0 is zero.
std::string format_binary_float(std::string_view bytes, const FloatStyle& style) {
    const auto exponent_byte = static_cast<unsigned char>(bytes.back());
    const std::string_view mantissa_bytes = bytes.substr(0, bytes.size() - 1);
    if (exponent_byte == 0) {
        return "0" + std::string(style.fixed_integer_suffix);
    }
    std::uint64_t mantissa = 0;
    for (auto byte = mantissa_bytes.rbegin(); byte != mantissa_bytes.rend(); ++byte) {
        mantissa = mantissa << 8 | static_cast<unsigned char>(*byte);
    }
    const int mantissa_bits = static_cast<int>(mantissa_bytes.size()) * 8;
    const std::uint64_t sign_bit = std::uint64_t{1} << (mantissa_bits - 1);
    const bool negative = (mantissa & sign_bit) != 0;
    mantissa |= sign_bit;  // the leading 1 the sign stands in for
    const Decimal value = rounded(exact_decimal(mantissa, exponent_byte - 128 - mantissa_bits),
                                  style.precision, mantissa_bits, style.exponent_letter == 'E');
    return (negative ? "-" : "") + format_decimal(value, style);
}

// ---------------------------------------------------------------------------
// One line of tokens into its text.

unsigned little_endian(std::string_view bytes) {
    unsigned value = 0;
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) {
        value = value << 8 | static_cast<unsigned char>(*byte);
    }
    return value;
}

// The number of the line that a line pointer (an address in the
// interpreter's memory) leads to; nullopt where no line is.
using PointerTarget = std::function<std::optional<int>(unsigned address)>;

// Whether a space goes between a keyword and what follows, as LIST puts it
// there so that the listing reads back as the same tokens.
enum class SpaceAfter { kNone, kBeforeWordOrNumber, kBeforeLetterOrDigit };

class LineDecoder {
  public:
    // `bytes` holds the whole file; the line's text starts at `start`.
    LineDecoder(std::string_view bytes, std::size_t start, int number,
                const PointerTarget& pointer_target, const common::TokenTable& tokens)
        : bytes_(bytes),
          position_(start),
          number_(number),
          pointer_target_(pointer_target),
          tokens_(tokens) {}

    // The text up to the line's closing 0 byte; end() is just past it.
    std::string decode() {
        for (unsigned char byte = next(); byte != 0; byte = next()) {
            switch (mode_) {
                case Mode::kCode:
                    decode_code(byte);
                    break;
                case Mode::kString:
                    write_verbatim(byte);
                    mode_ = byte == '"' ? Mode::kCode : Mode::kString;
                    break;
                case Mode::kData:
                    decode_data(byte);
                    break;
                case Mode::kRemark:
                    write_verbatim(byte);
                    break;
            }
        }
        return std::move(text_);
    }

    std::size_t end() const { return position_; }

  private:
    enum class Mode { kCode, kString, kData, kRemark };

    unsigned char next() {
        if (position_ >= bytes_.size()) {
            throw ProgramFormatError("line " + std::to_string(number_) + " is cut off");
        }
        return static_cast<unsigned char>(bytes_[position_++]);
    }

    std::string_view take(std::size_t count) {
        if (bytes_.size() - position_ < count) {
            throw ProgramFormatError("line " + std::to_string(number_) + " is cut off in a number");
        }
        const std::string_view taken = bytes_.substr(position_, count);
        position_ += count;
        return taken;
    }

    bool next_bytes_are(std::string_view expected) const {
        return bytes_.substr(position_, expected.size()) == expected;
    }

    [[noreturn]] void unknown_token(std::string_view token) const {
        std::string bytes;
        for (const char byte : token) {
            bytes += (bytes.empty() ? "" : " ") + hex_byte(static_cast<unsigned char>(byte));
        }
        throw ProgramFormatError("line " + std::to_string(number_) +
                                 " holds an unknown token (bytes " + bytes + ")");
    }

    void decode_code(unsigned char byte) {
        if (byte == '"') {
            write_verbatim(byte);
            mode_ = Mode::kString;
        } else if (byte == ':') {
            decode_colon();
        } else if ((byte >= stored::kOctal && byte <= stored::kByteInteger) ||
                   (byte >= stored::kFirstDigit && byte <= stored::kSingle) ||
                   byte == stored::kDouble) {
            write(decode_constant(byte), SpaceAfter::kNone);
        } else if (common::TokenTable::is_prefix(byte)) {
            const unsigned char second = next();
            const std::string_view spelling = tokens_.spelling(byte, second);
            if (spelling.empty()) {
                unknown_token(bytes_.substr(position_ - 2, 2));
            }
            write_keyword(spelling);
        } else if (byte >= 0x80) {
            decode_keyword(byte);
        } else {
            write_verbatim(byte);
        }
    }

    // ":" then REM then ' is how the apostrophe is stored, and ":" then
    // ELSE how ELSE is; LIST shows both without the colon.
    void decode_colon() {
        constexpr char kStoredApostrophe[] = {static_cast<char>(common::token::kRem),
                                              static_cast<char>(common::token::kApostrophe)};
        if (next_bytes_are(std::string_view(kStoredApostrophe, 2))) {
            position_ += 2;
            write("'", SpaceAfter::kNone);
            mode_ = Mode::kRemark;
        } else if (!next_bytes_are(std::string_view("\xA1", 1))) {
            write_verbatim(':');
        }
    }

    void decode_keyword(unsigned char byte) {
        const std::string_view spelling = tokens_.spelling(byte);
        if (spelling.empty()) {
            unknown_token(bytes_.substr(position_ - 1, 1));
        }
        if (byte == common::token::kWhile && next_bytes_are(std::string_view("\xE9", 1))) {
            ++position_;  // WHILE is stored with a + token after it
        }
        if (byte == common::token::kApostrophe) {
            write("'", SpaceAfter::kNone);
        } else {
            write_keyword(spelling, byte);
        }
        if (byte == common::token::kRem || byte == common::token::kApostrophe) {
            mode_ = Mode::kRemark;
        } else if (byte == common::token::kData) {
            mode_ = Mode::kData;
            data_quoted_ = false;
        }
    }

    void decode_data(unsigned char byte) {
        write_verbatim(byte);
        if (byte == '"') {
            data_quoted_ = !data_quoted_;
        } else if (byte == ':' && !data_quoted_) {
            mode_ = Mode::kCode;
        }
    }

    std::string decode_constant(unsigned char marker) {
        switch (marker) {
            case stored::kOctal:
                return "&O" + in_base(little_endian(take(2)), 8);
            case stored::kHexadecimal:
                return "&H" + in_base(little_endian(take(2)), 16);
            case stored::kLinePointer:
                return line_of_pointer(little_endian(take(2)));
            case stored::kLineNumber:
                return std::to_string(little_endian(take(2)));
            case stored::kByteInteger:
                return std::to_string(little_endian(take(1)));
            case stored::kWordInteger:
                return std::to_string(static_cast<std::int16_t>(little_endian(take(2))));
            case stored::kSingle:
                return format_binary_float(take(4), kSingleStyle);
            case stored::kDouble:
                return format_binary_float(take(8), kDoubleStyle);
            default:  // the numbers 0 to 10 in one byte
                return std::to_string(marker - stored::kFirstDigit);
        }
    }

    std::string line_of_pointer(unsigned address) const {
        const std::optional<int> target = pointer_target_(address);
        if (!target) {
            throw ProgramFormatError("line " + std::to_string(number_) +
                                     " refers to a line at address &H" + in_base(address, 16) +
                                     ", where no line starts");
        }
        return std::to_string(*target);
    }

    void write_keyword(std::string_view spelling, unsigned char byte = 0) {
        if (!is_letter(spelling.front())) {
            write(spelling, SpaceAfter::kNone);
            return;
        }
        // ELSE keeps to what stands before it, as it was typed after a colon.
        if (byte != common::token::kElse && !text_.empty() && is_letter_or_digit(text_.back())) {
            text_ += ' ';
        }
        SpaceAfter space = SpaceAfter::kBeforeWordOrNumber;
        if (byte == common::token::kFn || byte == common::token::kUsr ||
            byte == common::token::kRem ||
            (!is_letter_or_digit(spelling.back()) && spelling.back() != '$')) {
            space = SpaceAfter::kNone;  // FNname, USR0, REM text, TAB(
        } else if (byte == common::token::kWhile) {
            space = SpaceAfter::kBeforeLetterOrDigit;
        }
        write(spelling, space);
    }

    void write_verbatim(unsigned char byte) {
        const char c = static_cast<char>(byte);
        write(std::string_view(&c, 1), SpaceAfter::kNone);
    }

    void write(std::string_view piece, SpaceAfter space_after) {
        const char first = piece.front();
        const bool word_or_number = is_letter_or_digit(first) || first == '.' || first == '&';
        if ((space_after_ == SpaceAfter::kBeforeWordOrNumber && word_or_number) ||
            (space_after_ == SpaceAfter::kBeforeLetterOrDigit && is_letter_or_digit(first))) {
            text_ += ' ';
        }
        text_ += piece;
        space_after_ = space_after;
    }

    std::string_view bytes_;
    std::size_t position_;
    int number_;
    const PointerTarget& pointer_target_;
    const common::TokenTable& tokens_;
    Mode mode_ = Mode::kCode;
    bool data_quoted_ = false;
    SpaceAfter space_after_ = SpaceAfter::kNone;
    std::string text_;
};

// ---------------------------------------------------------------------------
// The chain of lines.

// Where a line stands in the file and what its header says.
struct StoredLine {
    std::size_t offset = 0;  // of its link
    unsigned link = 0;
    int number = 0;
    std::size_t text_end = 0;  // just past its closing 0 byte
};

std::string after_line(const std::vector<StoredLine>& lines) {
    return lines.empty() ? "the first line"
                         : "the line after line " + std::to_string(lines.back().number);
}

void check_order(const std::vector<StoredLine>& lines, int number) {
    if (lines.empty() || lines.back().number < number) {
        return;
    }
    const std::string previous = std::to_string(lines.back().number);
    throw ProgramFormatError(lines.back().number == number
                                 ? "line " + previous + " is stored twice"
                                 : "line " + std::to_string(number) + " comes after line " +
                                       previous + ": the line numbers are out of order");
}

// The lines as their texts delimit them, up to the 0 link that ends the
// program; pointers are not resolved yet.
std::vector<StoredLine> split_lines(std::string_view bytes, const common::TokenTable& tokens) {
    const PointerTarget any_line = [](unsigned) { return std::optional<int>(0); };
    std::vector<StoredLine> lines;
    std::size_t offset = 1;
    while (true) {
        if (bytes.size() - offset < 2) {
            throw ProgramFormatError(after_line(lines) + " is cut off");
        }
        StoredLine line{offset, little_endian(bytes.substr(offset, 2)), 0, 0};
        if (line.link == 0) {
            return lines;
        }
        if (bytes.size() - offset < 4) {
            throw ProgramFormatError(after_line(lines) + " is cut off");
        }
        line.number = static_cast<int>(little_endian(bytes.substr(offset + 2, 2)));
        check_order(lines, line.number);
        LineDecoder decoder(bytes, offset + 4, line.number, any_line, tokens);
        decoder.decode();
        line.text_end = decoder.end();
        lines.push_back(line);
        offset = line.text_end;
    }
}

// Each link holds the address of the next line in the interpreter's memory;
// where the program was loaded follows from the first one.
unsigned load_address(const std::vector<StoredLine>& lines) {
    return (lines.front().link - static_cast<unsigned>(lines.front().text_end)) & 0xFFFF;
}

void check_links(const std::vector<StoredLine>& lines, std::size_t file_size) {
    if (lines.empty()) {
        return;
    }
    const unsigned base = load_address(lines);
    for (const StoredLine& line : lines) {
        const std::size_t target = (line.link - base) & 0xFFFF;
        if (target == line.text_end) {
            continue;
        }
        const std::string which = "the link of line " + std::to_string(line.number);
        if (target <= line.offset) {
            throw ProgramFormatError(which + " points back into the program: the chain loops");
        }
        if (target >= file_size) {
            throw ProgramFormatError(which + " points outside the file");
        }
        throw ProgramFormatError(which + " does not point to the line after it");
    }
}

PointerTarget pointer_targets(const std::vector<StoredLine>& lines) {
    return [&lines](unsigned address) -> std::optional<int> {
        if (lines.empty()) {
            return std::nullopt;
        }
        const unsigned base = load_address(lines);
        // A pointer holds the address just before its line, where the
        // interpreter resumes; the line's own address is taken as well.
        for (const StoredLine& line : lines) {
            const unsigned line_address = (base + static_cast<unsigned>(line.offset)) & 0xFFFF;
            if (address == line_address || ((address + 1) & 0xFFFF) == line_address) {
                return line.number;
            }
        }
        return std::nullopt;
    };
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

ProgramFile program_file_kind(std::string_view bytes) {
    if (bytes.empty()) {
        return ProgramFile::kNotAProgram;
    }
    const auto first = static_cast<unsigned char>(bytes.front());
    if (first == kTokenizedFile) {
        return ProgramFile::kTokenized;
    }
    if (first == kProtectedFile) {
        return ProgramFile::kProtected;
    }
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    const auto text_start = std::find_if_not(bytes.begin(), bytes.end(), is_blank);
    const bool starts_with_number = text_start != bytes.end() && is_digit(*text_start);
    const bool is_text = bytes.find('\0') == std::string_view::npos;
    return starts_with_number && is_text ? ProgramFile::kListing : ProgramFile::kNotAProgram;
}

BasicProgram read_tokenized_program(std::string_view bytes, const common::TokenTable& tokens) {
    if (bytes.empty()) {
        throw ProgramFormatError("the file is empty");
    }
    const auto first = static_cast<unsigned char>(bytes.front());
    if (first == kProtectedFile) {
        throw ProgramFormatError("the program is protected: its lines cannot be listed");
    }
    if (first != kTokenizedFile) {
        throw ProgramFormatError("not a tokenized program: the first byte is &H" + hex_byte(first) +
                                 ", not &HFF");
    }
    const std::vector<StoredLine> lines = split_lines(bytes, tokens);
    check_links(lines, bytes.size());
    const PointerTarget targets = pointer_targets(lines);
    BasicProgram program;
    for (const StoredLine& line : lines) {
        LineDecoder decoder(bytes, line.offset + 4, line.number, targets, tokens);
        program.lines.push_back(
            {line.number, decoder.decode(), static_cast<int>(program.lines.size()) + 1});
    }
    return program;
}

}  // namespace importer
