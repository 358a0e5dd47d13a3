#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace preprocessor {

// Spare bytes after a text that substitution copies from: a short piece is
// then copied as one block of this size, without a call or a branch on its
// length (see reference_substitution.cpp).
inline constexpr std::size_t kSpareBytes = 16;

// The arguments of every active macro call, in call order. Slot 0 exists and
// is always empty; a call's arguments fill the slots above the argument top
// of the context that made it. The stack grows as far as calls need.
class ArgumentStack {
  public:
    ArgumentStack();

    // Puts the word in the slot above the highest in use; gives its number.
    // Inline, as every argument of every call is pushed.
    std::size_t push(std::string_view word) {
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

    // Empties every slot above the base (Release arguments).
    void release_above(std::size_t base);

    // The content of the slot whose number is base plus the value, rounded
    // half away from zero. A slot outside those in use (below 0, above the
    // highest, or out of any range) gives empty text.
    // The content is followed by kSpareBytes readable bytes.
    std::string_view slot_at(std::size_t base, double value) const;
    // The content of a slot by its number; empty outside those in use.
    // Inline, as substitution asks for it at every reference.
    std::string_view slot(std::size_t number) const {
        return content(number <= top_ ? slots_[number] : empty_);
    }

    // The number of the highest slot in use; 0 when there is none.
    std::size_t top() const { return top_; }

  private:
    static std::string_view content(const std::string& slot) {
        return std::string_view(slot).substr(0, slot.size() - kSpareBytes);
    }

    // Each holds its content and the spare bytes after it. Slots above the
    // top keep their room for the next call's arguments.
    std::vector<std::string> slots_;
    std::size_t top_ = 0;
    std::string empty_ = std::string(kSpareBytes, ' ');
};

}  // namespace preprocessor
