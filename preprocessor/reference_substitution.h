#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "preprocessor/argument_stack.h"

namespace preprocessor {

// Where the references of a line stand and what they read as, worked out
// once for a line that is expanded many times (a stored body line).
struct ReferencePlan {
    struct Reference {
        std::size_t text_before = 0;  // characters copied before the "["
        std::size_t skipped = 0;      // the reference, brackets included
        double value = 0;
        bool whole_number = false;    // names base + value exactly
        std::size_t whole_value = 0;  // the value of a whole number
    };
    // The line, followed by kSpareBytes spare bytes.
    std::string text;
    std::vector<Reference> references;

    std::string_view line() const {
        return std::string_view(text).substr(0, text.size() - kSpareBytes);
    }
};

// A macro that passes its arguments on to itself more than once doubles
// its text at every level: an expansion longer than this is refused rather
// than let grow until memory runs out. No BASIC line comes near it.
inline constexpr std::size_t kLongestExpansion = std::size_t{1} << 20;

// A line without "[" holds no reference: substitution leaves it as it is.
inline bool may_hold_references(std::string_view line) {
    return line.find('[') != std::string_view::npos;
}

ReferencePlan plan_references(std::string_view line);

// The text that a reference of the plan is replaced by. Inline, as every
// reference of every expanded line asks for it twice.
inline std::string_view referenced_text(const ReferencePlan::Reference& reference, std::size_t base,
                                        const ArgumentStack& arguments) {
    return reference.whole_number ? arguments.slot(base + reference.whole_value)
                                  : arguments.slot_at(base, reference.value);
}

// The length of the line once its references are replaced. Known first, the
// expansion is copied once, straight into its place.
std::size_t expanded_length(const ReferencePlan& plan, std::size_t base,
                            const ArgumentStack& arguments);
// Puts the expanded line at `to`, which has room for its expanded length and
// kSpareBytes more, which it may overwrite.
void copy_expansion(const ReferencePlan& plan, std::size_t base, const ArgumentStack& arguments,
                    char* to);

// The first character of the expanded line that is no blank or tab, where
// its first word begins; 0 when there is none.
char first_word_character(const ReferencePlan& plan, std::size_t base,
                          const ArgumentStack& arguments);

// False, with the result unchanged, when it would grow past the longest
// expansion.
bool expand_references(const ReferencePlan& plan, std::size_t base, const ArgumentStack& arguments,
                       std::string& result);

// Substitute references: replaces each [n] of the line by the slot that n
// names from the base. Inserted text is not searched again; a "[" without a
// "]" after it leaves the rest of the line as it is.
std::string substitute_references(const std::string& line, std::size_t base,
                                  const ArgumentStack& arguments);
// The same into a string the caller keeps, so that its room is reused.
bool substitute_references(const std::string& line, std::size_t base,
                           const ArgumentStack& arguments, std::string& result);

}  // namespace preprocessor
