#include "translator/line_tokenizer.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "translator/binary_constant.h"

namespace translator {
namespace {

namespace token = common::token;
using namespace common::stored;

// The words after which a number names a line, up to the next word.
constexpr std::array<std::string_view, 15> kLineNumberWords = {
    "AUTO",  "DELETE", "EDIT",    "ELSE",   "ERL",    "GOSUB", "GOTO", "LIST",
    "LLIST", "RENUM",  "RESTORE", "RESUME", "RETURN", "RUN",   "THEN"};

constexpr std::string_view kPrintSpelling = "PRINT";

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c;
}
bool is_sign_or_digit(char c) {
    return c == '+' || c == '-' || is_digit(c);
}
int digit_value(char c) {
    const char u = upper(c);
    if (is_digit(u)) {
        return u - '0';
    }
    return (u >= 'A' && u <= 'F') ? u - 'A' + 10 : 99;
}

void append_word(std::string& bytes, unsigned value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8 & 0xFF);
}

// A decimal constant as written: its digits, where its point stands, its
// exponent and the form it asks for.
struct DecimalConstant {
    std::string digits;
    int fraction_digits = 0;
    int exponent = 0;
    bool has_point = false;
    char exponent_letter = '\0';  // E or D, upper case
    char suffix = '\0';           // %, ! or #
    bool has_blanks = false;      // between its digits
};

std::size_t significant_digits(std::string_view digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? 0 : digits.size() - first;
}

// The digits that choose between single and double precision: the
// significant ones, less the zeros that end the fraction ("1.0000000" is
// single).
std::size_t precision_digits(const DecimalConstant& constant) {
    const std::size_t significant = significant_digits(constant.digits);
    const std::size_t last = constant.digits.find_last_not_of('0');
    const std::size_t trailing_zeros =
        last == std::string::npos ? 0 : constant.digits.size() - 1 - last;
    return significant -
           std::min(trailing_zeros, static_cast<std::size_t>(constant.fraction_digits));
}

// The constant's bytes: an integer where it is written as one and fits,
// else single precision up to seven digits, else double.
std::string constant_bytes(const DecimalConstant& constant) {
    const bool integer_form = !constant.has_point && !constant.has_blanks &&
                              constant.exponent_letter == '\0' &&
                              (constant.suffix == '\0' || constant.suffix == '%');
    if (integer_form && significant_digits(constant.digits) <= 5) {
        const unsigned long value = constant.digits.empty() ? 0 : std::stoul(constant.digits);
        if (value <= 32767) {
            std::string bytes;
            if (value <= 9) {
                bytes += static_cast<char>(kFirstDigit + value);
            } else if (value <= 255) {
                bytes += static_cast<char>(kByteInteger);
                bytes += static_cast<char>(value);
            } else {
                bytes += static_cast<char>(kWordInteger);
                append_word(bytes, static_cast<unsigned>(value));
            }
            return bytes;
        }
    }
    const bool double_form = constant.suffix == '#' || constant.exponent_letter == 'D' ||
                             (constant.suffix != '!' && precision_digits(constant) > 7);
    const FloatPrecision precision =
        double_form ? FloatPrecision::kDouble : FloatPrecision::kSingle;
    return static_cast<char>(double_form ? kDouble : kSingle) +
           binary_float(constant.digits, constant.exponent - constant.fraction_digits, precision);
}

// One line's text, read from left to right into its bytes.
class LineReader {
  public:
    LineReader(std::string_view text, const common::Dialect& dialect)
        : text_(text),
          tokens_(*dialect.tokens),
          highest_line_number_(static_cast<unsigned>(dialect.limits.highest_line_number)) {}

    std::string read() {
        while (!at_end()) {
            read_next();
        }
        return std::move(bytes_);
    }

    std::size_t printed_questions() const { return questions_; }

  private:
    bool at_end() const { return position_ >= text_.size(); }
    char peek(std::size_t ahead = 0) const {
        return position_ + ahead < text_.size() ? text_[position_ + ahead] : '\0';
    }

    void read_next() {
        const char c = peek();
        if (c == '"') {
            copy_string();
        } else if (is_letter(c)) {
            read_word();
        } else if ((is_digit(c) || c == '.') && after_name_) {
            copy_digits();
        } else if (is_digit(c) || c == '.') {
            read_number();
        } else if (c == '&') {
            read_based_number();
        } else if (c == '\'') {
            ++position_;
            bytes_ += ':';
            bytes_ += static_cast<char>(token::kRem);
            bytes_ += static_cast<char>(token::kApostrophe);
            copy_rest();
        } else if (c == '?') {
            ++position_;
            ++questions_;
            bytes_ += tokens_.bytes_of(kPrintSpelling);
            after_name_ = false;
        } else {
            read_sign(c);
        }
    }

    // An operator is a token; anything else stays as it is. A number names
    // a line up to the next word or statement ("ON X GOTO 10, 20",
    // "ERL = 100"). Digits at the start of a statement stay text.
    void read_sign(char c) {
        ++position_;
        const std::string token = tokens_.bytes_of(std::string_view(&c, 1));
        bytes_ += token.empty() ? std::string(1, c) : token;
        if (c == ':') {
            line_numbers_follow_ = false;
            after_name_ = true;
            return;
        }
        if (c != ' ' && c != '$' && c != '%' && c != '!') {
            after_name_ = false;
        }
    }

    // Digits after a name or a colon, with only blanks, a type sign,
    // strings or &H and &O numbers between, stay as written ("PRINT A 1" holds the digit 1 as
    // text).
    void copy_digits() {
        while (is_digit(peek()) || peek() == '.') {
            bytes_ += text_[position_++];
        }
    }

    void copy_string() {
        const std::size_t close = text_.find('"', position_ + 1);
        const std::size_t end = close == std::string_view::npos ? text_.size() : close + 1;
        bytes_ += text_.substr(position_, end - position_);
        position_ = end;
    }

    void copy_rest() {
        bytes_ += text_.substr(position_);
        position_ = text_.size();
    }

    // DATA's items stay as written up to a colon outside quotes.
    void copy_data() {
        bool quoted = false;
        while (!at_end() && (quoted || peek() != ':')) {
            quoted = quoted != (peek() == '"');
            bytes_ += text_[position_++];
        }
    }

    void read_word() {
        const std::size_t start = position_;
        while (is_letter(peek()) || is_digit(peek()) || peek() == '.') {
            ++position_;
        }
        std::string word;
        for (std::size_t i = start; i < position_; ++i) {
            word += upper(text_[i]);
        }
        // FN and USR are read before the name or number that follows them.
        for (const std::string_view prefix : {std::string_view("FN"), std::string_view("USR")}) {
            if (word.size() > prefix.size() && word.compare(0, prefix.size(), prefix) == 0) {
                position_ = start + prefix.size();
                write_keyword(prefix, tokens_.bytes_of(prefix));
                return;
            }
        }
        if (peek() == '$' && (is_letter(peek(1)) || is_digit(peek(1))) &&
            !tokens_.bytes_of(word + '$').empty()) {
            read_name_after_sign(std::move(word));  // CHR$A is a name, B$ELSE is not
            return;
        }
        for (const char follower : {'$', '('}) {
            if (peek() == follower) {
                const std::string spelt = word + follower;
                if (const std::string token = tokens_.bytes_of(spelt); !token.empty()) {
                    ++position_;
                    write_keyword(spelt, token);
                    return;
                }
            }
        }
        if (const std::string token = tokens_.bytes_of(word); !token.empty()) {
            write_keyword(word, token);
            return;
        }
        if (word == "GO" && read_go_word()) {
            return;
        }
        bytes_ += word;
        line_numbers_follow_ = false;
        after_name_ = true;
    }

    void read_name_after_sign(std::string name) {
        do {
            name += upper(text_[position_++]);
        } while (is_letter(peek()) || is_digit(peek()) || peek() == '.');
        bytes_ += name;
        line_numbers_follow_ = false;
        after_name_ = true;
    }

    // GO TO and GO SUB, blanks between the words, are GOTO and GOSUB.
    bool read_go_word() {
        std::size_t ahead = 0;
        while (peek(ahead) == ' ') {
            ++ahead;
        }
        for (const std::string_view second : {std::string_view("TO"), std::string_view("SUB")}) {
            std::size_t length = 0;
            while (length < second.size() && upper(peek(ahead + length)) == second[length]) {
                ++length;
            }
            const char after = peek(ahead + length);
            if (ahead > 0 && length == second.size() && !is_letter(after) && !is_digit(after) &&
                after != '.') {
                position_ += ahead + length;
                const std::string spelling = "GO" + std::string(second);
                write_keyword(spelling, tokens_.bytes_of(spelling));
                return true;
            }
        }
        return false;
    }

    void write_keyword(std::string_view spelling, const std::string& token) {
        const auto byte = static_cast<unsigned char>(token.front());
        after_name_ = false;
        line_numbers_follow_ = std::find(kLineNumberWords.begin(), kLineNumberWords.end(),
                                         spelling) != kLineNumberWords.end();
        if (byte == token::kElse) {
            bytes_ += ':';  // ELSE is stored as if a colon stood before it
        }
        bytes_ += token;
        if (byte == token::kWhile) {
            bytes_ += static_cast<char>(token::kPlus);
        } else if (byte == token::kRem) {
            copy_rest();
        } else if (byte == token::kData) {
            copy_data();
        }
    }

    // Whether an exponent starts `ahead`: E or D, but not an E before L or
    // Q, which the interpreter keeps for ELSE and EQV ("1ELK" is 1, ELK).
    bool starts_exponent(std::size_t ahead) const {
        const char letter = upper(peek(ahead));
        const char next = upper(peek(ahead + 1));
        return letter == 'D' || (letter == 'E' && next != 'L' && next != 'Q');
    }

    // Blanks within a number belong to it, as the interpreter reads them
    // ("1 2" is 12, "1 .5" is 1.5, "1 E3" is 1000): how many stand here
    // before what continues it.
    std::size_t blanks_within_number(bool point_taken) const {
        std::size_t ahead = 0;
        while (peek(ahead) == ' ') {
            ++ahead;
        }
        const char next = peek(ahead);
        const bool continues =
            is_digit(next) || (next == '.' && !point_taken) || starts_exponent(ahead);
        return continues ? ahead : 0;
    }

    void read_mantissa(DecimalConstant& constant) {
        while (true) {
            const char c = peek();
            if (is_digit(c)) {
                constant.digits += c;
                constant.fraction_digits += constant.has_point ? 1 : 0;
            } else if (c == '.' && !constant.has_point) {
                constant.has_point = true;
            } else if (const std::size_t blanks = blanks_within_number(constant.has_point);
                       c == ' ' && blanks > 0) {
                constant.has_blanks = true;
                position_ += blanks - 1;
            } else {
                return;
            }
            ++position_;
        }
    }

    void read_number() {
        if (line_numbers_follow_) {
            read_line_number();
            return;
        }
        DecimalConstant constant;
        read_mantissa(constant);
        read_exponent(constant);
        // ! and # after an exponent are not its type but signs of their own;
        // % is taken, and says nothing, after either.
        const bool type_sign = constant.exponent_letter == '\0' && (peek() == '!' || peek() == '#');
        if (peek() == '%' || type_sign) {
            constant.suffix = text_[position_++];
        }
        bytes_ += constant_bytes(constant);
        line_numbers_follow_ = false;
    }

    // Digits as long as they make a line number (65529 at most; "65530" is
    // 6553 and 0), blanks between them taken; a point stays as it is.
    void read_line_number() {
        if (peek() == '.') {
            bytes_ += text_[position_++];
            return;
        }
        unsigned number = 0;
        while (is_digit(peek())) {
            const unsigned longer = number * 10 + static_cast<unsigned>(peek() - '0');
            if (longer > highest_line_number_) {
                break;
            }
            number = longer;
            ++position_;
            skip_blanks_before([&](char next) {
                return is_digit(next) &&
                       number * 10 + static_cast<unsigned>(next - '0') <= highest_line_number_;
            });
        }
        bytes_ += static_cast<char>(kLineNumber);
        append_word(bytes_, number);
    }

    // The letter is taken even without digits after it ("1EX" is 1, X).
    void read_exponent(DecimalConstant& constant) {
        if (!starts_exponent(0)) {
            return;
        }
        constant.exponent_letter = upper(text_[position_++]);
        skip_blanks_before(is_sign_or_digit);
        const bool negative = peek() == '-';
        if (peek() == '-' || peek() == '+') {
            ++position_;
        }
        int exponent = 0;
        for (skip_blanks_before(is_digit); is_digit(peek()); skip_blanks_before(is_digit)) {
            exponent = std::min(exponent * 10 + (text_[position_++] - '0'), 9999);
        }
        constant.exponent = negative ? -exponent : exponent;
    }

    template <class Test>
    void skip_blanks_before(const Test& test) {
        std::size_t ahead = 0;
        while (peek(ahead) == ' ') {
            ++ahead;
        }
        if (test(peek(ahead))) {
            position_ += ahead;
        }
    }

    // &H1F, &O17 and &17: their value in two bytes. Numbers after them
    // still name lines where they did before.
    void read_based_number() {
        ++position_;
        unsigned base = 8;
        unsigned char marker = kOctal;
        if (upper(peek()) == 'H') {
            base = 16;
            marker = kHexadecimal;
            ++position_;
        } else if (upper(peek()) == 'O') {
            ++position_;
        }
        std::uint32_t value = 0;
        while (digit_value(peek()) < static_cast<int>(base)) {
            value =
                (value * base + static_cast<unsigned>(digit_value(text_[position_++]))) & 0xFFFF;
        }
        bytes_ += static_cast<char>(marker);
        append_word(bytes_, value);
        if (base == 8) {
            while (peek() == ' ') {  // the interpreter drops blanks after an octal number
                ++position_;
            }
        }
    }

    std::string_view text_;
    const common::TokenTable& tokens_;
    unsigned highest_line_number_;
    std::size_t position_ = 0;
    std::string bytes_;
    bool line_numbers_follow_ = false;
    bool after_name_ = false;
    std::size_t questions_ = 0;
};

}  // namespace

LineTokenizer::LineTokenizer(const common::Dialect& dialect) : dialect_(dialect) {}

TokenizedLine LineTokenizer::tokenize(std::string_view line) const {
    TokenizedLine tokenized;
    std::size_t start = 0;
    while (start < line.size() && is_digit(line[start])) {
        tokenized.number =
            std::min(tokenized.number * 10 + static_cast<unsigned>(line[start] - '0'), 99999U);
        ++start;
    }
    if (start < line.size() && line[start] == ' ') {
        ++start;  // the blank after the number is not stored
    }
    LineReader reader(line.substr(start), dialect_);
    tokenized.bytes = reader.read();
    tokenized.listed_length =
        line.size() + reader.printed_questions() * (kPrintSpelling.size() - 1);
    return tokenized;
}

}  // namespace translator
