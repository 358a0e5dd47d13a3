#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace preprocessor {

// The arguments of every active macro call, in call order. Slot 0 exists and
// is always empty; a call's arguments fill the slots above the argument top
// of the context that made it. The stack grows as far as calls need.
class ArgumentStack {
  public:
    ArgumentStack();

    // Puts the word in the slot above the highest in use; gives its number.
    std::size_t push(std::string word);

    // Empties every slot above the base (Release arguments).
    void release_above(std::size_t base);

    // The content of the slot whose number is base plus the value, rounded
    // half away from zero. A slot outside those in use (below 0, above the
    // highest, or out of any range) gives empty text.
    const std::string& slot_at(std::size_t base, double value) const;

    // The number of the highest slot in use; 0 when there is none.
    std::size_t top() const { return slots_.size() - 1; }

  private:
    std::vector<std::string> slots_;
    std::string empty_;
};

// Substitute references: replaces each [n] of the line by the slot that n
// names from the base. Inserted text is not searched again; a "[" without a
// "]" after it leaves the rest of the line as it is.
std::string substitute_references(const std::string& line, std::size_t base,
                                  const ArgumentStack& arguments);

}  // namespace preprocessor
