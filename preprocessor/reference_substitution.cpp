#include "preprocessor/reference_substitution.h"

#include <cmath>

#include "preprocessor/reference_number.h"

namespace preprocessor {

// A reference is replaced and the search goes on after it, never in the
// inserted text, so where the references stand depends on the line alone.
ReferencePlan plan_references(std::string_view line) {
    ReferencePlan plan;
    std::size_t from = 0;
    for (;;) {
        const std::size_t open = line.find('[', from);
        if (open == std::string_view::npos) {
            break;
        }
        const std::size_t close = line.find(']', open);
        if (close == std::string_view::npos) {
            break;
        }
        ReferencePlan::Reference reference;
        reference.text_before = open - from;
        reference.value = read_reference_number(line.substr(open + 1, close - open));
        reference.whole_number = reference.value >= 0 && reference.value < 1e9 &&
                                 reference.value == std::floor(reference.value);
        reference.skipped = close + 1 - open;
        plan.references.push_back(reference);
        from = close + 1;
    }
    return plan;
}

bool expand_references(std::string_view line, const ReferencePlan& plan, std::size_t base,
                       const ArgumentStack& arguments, std::string& result) {
    result.clear();
    std::size_t from = 0;
    for (const ReferencePlan::Reference& reference : plan.references) {
        const std::string& content =
            reference.whole_number
                ? arguments.slot(base + static_cast<std::size_t>(reference.value))
                : arguments.slot_at(base, reference.value);
        if (result.size() + reference.text_before + content.size() > kLongestExpansion) {
            return false;
        }
        result.append(line.substr(from, reference.text_before));
        result += content;
        from += reference.text_before + reference.skipped;
    }
    if (result.size() + (line.size() - from) > kLongestExpansion) {
        return false;
    }
    result.append(line.substr(from));
    return true;
}

std::string substitute_references(const std::string& line, std::size_t base,
                                  const ArgumentStack& arguments) {
    std::string result;
    substitute_references(line, base, arguments, result);
    return result;
}

bool substitute_references(const std::string& line, std::size_t base,
                           const ArgumentStack& arguments, std::string& result) {
    return expand_references(line, plan_references(line), base, arguments, result);
}

}  // namespace preprocessor
