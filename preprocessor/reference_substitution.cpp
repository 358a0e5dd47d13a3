#include "preprocessor/reference_substitution.h"

#include <cmath>
#include <cstring>

#include "preprocessor/reference_number.h"

namespace preprocessor {

// A reference is replaced and the search goes on after it, never in the
// inserted text, so where the references stand depends on the line alone.
ReferencePlan plan_references(std::string_view line) {
    ReferencePlan plan;
    plan.text.reserve(line.size() + kSpareBytes);
    plan.text.append(line).append(kSpareBytes, ' ');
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
        // Converted once here rather than at every expansion.
        reference.whole_value =
            reference.whole_number ? static_cast<std::size_t>(reference.value) : 0;
        reference.skipped = close + 1 - open;
        plan.references.push_back(reference);
        from = close + 1;
    }
    return plan;
}

std::size_t expanded_length(const ReferencePlan& plan, std::size_t base,
                            const ArgumentStack& arguments) {
    std::size_t length = plan.line().size();
    for (const ReferencePlan::Reference& reference : plan.references) {
        length += referenced_text(reference, base, arguments).size() - reference.skipped;
    }
    return length;
}

namespace {

// Most pieces are a few characters: copied as one block that reads into the
// spare bytes after their text and writes into those after the room, they
// need no call and no branch on their length. Whatever a block writes past
// its piece, the next piece or the line end overwrites.
char* copy_piece(std::string_view piece, char* to) {
    if (piece.size() <= kSpareBytes) {
        std::memcpy(to, piece.data(), kSpareBytes);
    } else {
        std::memcpy(to, piece.data(), piece.size());
    }
    return to + piece.size();
}

// The first character of the piece that is no blank or tab; 0 when none.
char first_visible(std::string_view piece) {
    for (const char c : piece) {
        if (c != ' ' && c != '\t') {
            return c;
        }
    }
    return '\0';
}

}  // namespace

void copy_expansion(const ReferencePlan& plan, std::size_t base, const ArgumentStack& arguments,
                    char* to) {
    // The plan's positions lie within the line: no piece needs the bounds
    // check of substr.
    const char* from = plan.text.data();
    for (const ReferencePlan::Reference& reference : plan.references) {
        to = copy_piece(std::string_view(from, reference.text_before), to);
        to = copy_piece(referenced_text(reference, base, arguments), to);
        from += reference.text_before + reference.skipped;
    }
    const char* end = plan.text.data() + plan.line().size();
    copy_piece(std::string_view(from, static_cast<std::size_t>(end - from)), to);
}

char first_word_character(const ReferencePlan& plan, std::size_t base,
                          const ArgumentStack& arguments) {
    const std::string_view line = plan.line();
    std::size_t from = 0;
    for (const ReferencePlan::Reference& reference : plan.references) {
        if (const char c = first_visible(line.substr(from, reference.text_before))) {
            return c;
        }
        if (const char c = first_visible(referenced_text(reference, base, arguments))) {
            return c;
        }
        from += reference.text_before + reference.skipped;
    }
    return first_visible(line.substr(from));
}

bool expand_references(const ReferencePlan& plan, std::size_t base, const ArgumentStack& arguments,
                       std::string& result) {
    const std::size_t length = expanded_length(plan, base, arguments);
    if (length > kLongestExpansion) {
        return false;
    }
    result.resize(length + kSpareBytes);
    copy_expansion(plan, base, arguments, result.data());
    result.resize(length);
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
    return expand_references(plan_references(line), base, arguments, result);
}

}  // namespace preprocessor
