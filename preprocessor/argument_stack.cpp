#include "preprocessor/argument_stack.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace preprocessor {
namespace {

// Room for the texts of a few calls; it doubles as nesting needs.
constexpr std::size_t kFirstTextRoom = 1 << 12;

}  // namespace

ArgumentStack::ArgumentStack() : texts_(kFirstTextRoom), texts_used_(kSpareBytes), slots_(1) {
    std::memset(texts_.data(), ' ', kSpareBytes);
}

void ArgumentStack::hold(std::string_view text) {
    const std::size_t needed = texts_used_ + text.size() + kSpareBytes;
    if (needed > texts_.size()) {
        texts_.grow(std::max(needed, texts_.size() * 2));
    }
    held_at_ = texts_used_;
    char* to = texts_.data() + held_at_;
    std::memcpy(to, text.data(), text.size());
    // Copied along with a short content, the spare bytes are always
    // overwritten before a line is complete; blanks keep them defined.
    std::memset(to + text.size(), ' ', kSpareBytes);
    texts_used_ = needed;
}

void ArgumentStack::release_above(std::size_t base) {
    if (base >= top_) {
        return;
    }
    // The texts from the first slot released on hold no slot that stays,
    // unless the slot below it stands in the same text.
    const std::size_t first_released_text = slots_[base + 1].held_at;
    if (base == 0 || slots_[base].held_at != first_released_text) {
        texts_used_ = first_released_text;
    }
    top_ = base;
}

std::string_view ArgumentStack::slot_at(std::size_t base, double value) const {
    // The sum is rounded, half away from zero: base 3 and -0.5 name slot 3.
    const double number = std::round(static_cast<double>(base) + value);
    // Also false for infinity and NaN, so no conversion below can overflow.
    if (!(number >= 0 && number <= static_cast<double>(top_))) {
        return content(slots_[0]);
    }
    return content(slots_[static_cast<std::size_t>(number)]);
}

}  // namespace preprocessor
