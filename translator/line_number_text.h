#pragma once

#include <array>
#include <string_view>

namespace translator {

// The numbers 1, 2, 3, ... and their decimal digits, each made from the one
// before by a carry through the last digits: pass two numbers every line in
// turn, and converting each number anew would cost it more.
class LineNumberText {
  public:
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

    int value() const { return value_; }
    std::string_view view() const {
        return std::string_view(digits_.data() + start_, digits_.size() - start_);
    }

  private:
    std::array<char, 12> digits_{};  // the digits end at the last cell
    std::size_t start_ = digits_.size();
    int value_ = 0;
};

}  // namespace translator
