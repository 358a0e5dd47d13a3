#pragma once

#include <charconv>
#include <string>
#include <string_view>

namespace common {

// Appends the decimal digits of a number (a minus sign first when negative),
// without building a string of its own.
inline void append_decimal(std::string& text, long long number) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    text.append(digits, result.ptr);
}

// A number's decimal digits in a buffer of its own, for lines written in
// pieces: no string is built for them.
class DecimalText {
  public:
    explicit DecimalText(long long number) {
        end_ = std::to_chars(digits_, digits_ + sizeof digits_, number).ptr;
    }
    std::string_view view() const {
        return std::string_view(digits_, static_cast<std::size_t>(end_ - digits_));
    }

  private:
    char digits_[24];
    char* end_;
};

}  // namespace common
