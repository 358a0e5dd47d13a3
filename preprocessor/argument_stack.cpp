#include "preprocessor/argument_stack.h"

#include <cmath>

namespace preprocessor {

ArgumentStack::ArgumentStack() : slots_(1, std::string(kSpareBytes, ' ')) {}

std::size_t ArgumentStack::push(std::string_view word) {
    ++top_;
    if (top_ == slots_.size()) {
        slots_.emplace_back();
    }
    // The spare bytes keep whatever they held: copied along with a short
    // content, they are always overwritten before a line is complete.
    std::string& slot = slots_[top_];
    slot.resize(word.size() + kSpareBytes);
    word.copy(slot.data(), word.size());
    return top_;
}

void ArgumentStack::release_above(std::size_t base) {
    if (base < top_) {
        top_ = base;
    }
}

std::string_view ArgumentStack::slot_at(std::size_t base, double value) const {
    // The sum is rounded, half away from zero: base 3 and -0.5 name slot 3.
    const double number = std::round(static_cast<double>(base) + value);
    // Also false for infinity and NaN, so no conversion below can overflow.
    if (!(number >= 0 && number <= static_cast<double>(top_))) {
        return content(empty_);
    }
    return content(slots_[static_cast<std::size_t>(number)]);
}

}  // namespace preprocessor
