#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace preprocessor {

// The arguments of every active macro call, in call order. Slot 0 exists and
// is always empty; a call's arguments fill the slots above the argument top
// of the context that made it. The stack grows as far as calls need.
class ArgumentStack {
  public:
    ArgumentStack();

    // Puts the word in the slot above the highest in use; gives its number.
    std::size_t push(std::string_view word);

    // Empties every slot above the base (Release arguments).
    void release_above(std::size_t base);

    // The content of the slot whose number is base plus the value, rounded
    // half away from zero. A slot outside those in use (below 0, above the
    // highest, or out of any range) gives empty text.
    const std::string& slot_at(std::size_t base, double value) const;
    // The content of a slot by its number; empty outside those in use.
    const std::string& slot(std::size_t number) const;

    // The number of the highest slot in use; 0 when there is none.
    std::size_t top() const { return top_; }

  private:
    // Slots above the top keep their room for the next call's arguments.
    std::vector<std::string> slots_;
    std::size_t top_ = 0;
    std::string empty_;
};

// Where the references of a line stand and what they read as, worked out
// once for a line that is expanded many times (a stored body line).
struct ReferencePlan {
    struct Reference {
        std::size_t text_before = 0;  // characters copied before the "["
        std::size_t skipped = 0;      // the reference, brackets included
        double value = 0;
        bool whole_number = false;  // names base + value exactly
    };
    std::vector<Reference> references;
};

// A macro that passes its arguments on to itself more than once doubles
// its text at every level: an expansion longer than this is refused rather
// than let grow until memory runs out. No BASIC line comes near it.
inline constexpr std::size_t kLongestExpansion = std::size_t{1} << 20;

ReferencePlan plan_references(std::string_view line);
// False, with the result unfinished, when it would grow past the longest
// expansion.
bool expand_references(std::string_view line, const ReferencePlan& plan, std::size_t base,
                       const ArgumentStack& arguments, std::string& result);

// Substitute references: replaces each [n] of the line by the slot that n
// names from the base. Inserted text is not searched again; a "[" without a
// "]" after it leaves the rest of the line as it is.
std::string substitute_references(const std::string& line, std::size_t base,
                                  const ArgumentStack& arguments);
// The same into a string the caller keeps, so that its room is reused.
bool substitute_references(const std::string& line, std::size_t base,
                           const ArgumentStack& arguments, std::string& result);

}  // namespace preprocessor
