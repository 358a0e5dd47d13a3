#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "common/byte_buffer.h"

namespace preprocessor {

// Spare bytes after a text that substitution copies from: a short piece is
// then copied as one block of this size, without a call or a branch on its
// length (see reference_substitution.cpp).
inline constexpr std::size_t kSpareBytes = 16;

// The arguments of every active macro call, in call order. Slot 0 exists and
// is always empty; a call's arguments fill the slots above the argument top
// of the context that made it. The stack grows as far as calls need.
//
// The words of a call are not copied one by one: the text they stand in is
// held once, with kSpareBytes after it, and each slot names its part.
// Texts are held back to back, so that releasing a call's slots also gives
// back the room of its texts.
class ArgumentStack {
  public:
    ArgumentStack();

    // Copies the text that the words pushed next with push_held stand in.
    // The views of slots given before stay valid until then.
    void hold(std::string_view text);
    // Puts the part of the text held last that starts at `from` and is
    // `length` long in the slot above the highest in use; gives its number.
    // Inline, as every argument of every call is pushed.
    std::size_t push_held(std::size_t from, std::size_t length) {
        ++top_;
        if (top_ == slots_.size()) {
            slots_.emplace_back();
        }
        slots_[top_] = {held_at_ + from, length, held_at_};
        return top_;
    }
    // Holds the word and pushes it.
    std::size_t push(std::string_view word) {
        hold(word);
        return push_held(0, word.size());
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
        return content(slots_[number <= top_ ? number : 0]);
    }

    // The number of the highest slot in use; 0 when there is none.
    std::size_t top() const { return top_; }

  private:
    struct Slot {
        std::size_t offset = 0;  // in texts_
        std::size_t length = 0;
        std::size_t held_at = 0;  // where the held text it stands in begins
    };
    std::string_view content(const Slot& slot) const {
        return std::string_view(texts_.data() + slot.offset, slot.length);
    }

    // The held texts, each followed by its spare bytes; the first
    // kSpareBytes are blanks, where slot 0 and every empty slot point.
    common::ByteBuffer texts_;
    std::size_t texts_used_ = 0;
    std::size_t held_at_ = 0;  // the text held last
    // Slots above the top keep their room for the next call's arguments.
    std::vector<Slot> slots_;
    std::size_t top_ = 0;
};

}  // namespace preprocessor
