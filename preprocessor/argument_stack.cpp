#include "preprocessor/argument_stack.h"

#include <cmath>

namespace preprocessor {

ArgumentStack::ArgumentStack() : slots_(1, std::string(kSpareBytes, ' ')) {}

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
