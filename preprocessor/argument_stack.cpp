#include "preprocessor/argument_stack.h"

#include <cmath>
#include <string_view>

#include "preprocessor/reference_number.h"

namespace preprocessor {

ArgumentStack::ArgumentStack() : slots_(1) {}

std::size_t ArgumentStack::push(std::string word) {
    slots_.push_back(std::move(word));
    return top();
}

void ArgumentStack::release_above(std::size_t base) {
    if (base + 1 < slots_.size()) {
        slots_.resize(base + 1);
    }
}

const std::string& ArgumentStack::slot_at(std::size_t base, double value) const {
    const double number = static_cast<double>(base) + std::round(value);
    // Also false for infinity, so no conversion below can overflow.
    if (!(number >= 0 && number < static_cast<double>(slots_.size()))) {
        return empty_;
    }
    return slots_[static_cast<std::size_t>(number)];
}

std::string substitute_references(const std::string& line, std::size_t base,
                                  const ArgumentStack& arguments) {
    std::string result;
    std::size_t from = 0;  // 0-based: the first character not yet copied
    for (;;) {
        const std::size_t open = line.find('[', from);
        if (open == std::string::npos) {
            break;
        }
        const std::size_t close = line.find(']', open);
        if (close == std::string::npos) {
            break;
        }
        const std::string_view inside(line.data() + open + 1, close - open);
        result.append(line, from, open - from);
        result += arguments.slot_at(base, read_reference_number(inside));
        from = close + 1;
    }
    result.append(line, from, std::string::npos);
    return result;
}

}  // namespace preprocessor
