#pragma once

#include <cstddef>

namespace preprocessor {

// A macro calling itself twice per level stays within the context guard yet
// asks for 2^n expansions. What one line of a file (or one subroutine) sets
// off is counted, the macro calls and the characters of the body lines
// handled; past either limit the run ends.
class ExpansionBudget {
  public:
    static constexpr std::size_t kMostCallsForOneLine = 100'000;
    static constexpr std::size_t kMostCharactersForOneLine = std::size_t{64} << 20;

    // A new line of a file, or a new subroutine, has its budget whole.
    void start_line() {
        calls_for_this_line_ = 0;
        characters_for_this_line_ = 0;
    }

    // Counts one macro call; false past the limit.
    [[nodiscard]] bool spend_call() { return ++calls_for_this_line_ <= kMostCallsForOneLine; }

    // Counts characters handled for the line; false past the limit.
    [[nodiscard]] bool spend_characters(std::size_t characters) {
        characters_for_this_line_ += characters;
        return characters_for_this_line_ <= kMostCharactersForOneLine;
    }

  private:
    std::size_t calls_for_this_line_ = 0;
    std::size_t characters_for_this_line_ = 0;
};

}  // namespace preprocessor
