#pragma once

#include <array>
#include <string_view>

namespace translator {

// A line number and its decimal digits. Pass two numbers every line in
// turn, mostly one more than the last, and converting each number anew
// would cost it more: one more is made by a carry through the last digits.
class LineNumberText {
  public:
    // To any number (of at most twelve digits); one more than now is the
    // quick way.
    void move_to(long long value) {
        if (value == value_ + 1) {
            advance();
            return;
        }
        value_ = value;
        start_ = digits_.size();
        do {
            digits_[--start_] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0);
    }

    // To the next number; the first call gives 1.
    void advance() {
        ++value_;
        std::size_t i = digits_.size();
        while (i > start_ && digits_[i - 1] == '9') {
            digits_[--i] = '0';
        }
        if (i == start_) {
            digits_[--start_] = '1';
        } else {
            ++digits_[i - 1];
        }
    }

    long long value() const { return value_; }
    std::string_view view() const {
        return std::string_view(digits_.data() + start_, digits_.size() - start_);
    }

  private:
    std::array<char, 12> digits_{};  // the digits end at the last cell
    std::size_t start_ = digits_.size();
    long long value_ = 0;
};

}  // namespace translator
