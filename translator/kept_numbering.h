#pragma once

#include <vector>

#include "translator/line_numbering.h"

namespace translator {

// The numbers of a program whose lines keep their old numbers where they
// can (--keep-numbers). Each line that wants a number gets it when the
// numbers leave room for the lines between; the lines that want none (a
// label's comment line, a block's jump, a line the user added) take free
// numbers between their neighbours, spread evenly, and after the last old
// line the step kStepAfter. Where there is no room, the fewest lines
// possible, the later ones, are numbered anew like those that want none.
class KeptNumbering final : public LineNumbering {
  public:
    static constexpr long long kStepAfter = 10;

    // What one line of the output asks for: the number it wants (0 for
    // none), and whether a label leads to it. Of the lines that want the
    // same number, one a label leads to gets it, else the first.
    struct Wish {
        int number = 0;
        bool label_target = false;
    };
    // wishes[0] for position 1; numbers up to highest.
    KeptNumbering(const std::vector<Wish>& wishes, long long highest);

    long long number_at(int position) const override {
        return numbers_[static_cast<std::size_t>(position - 1)];
    }

    // A line that wanted its number and got another.
    struct Renumbered {
        int position;
        int wanted;
        long long given;
    };
    const std::vector<Renumbered>& renumbered() const { return renumbered_; }
    // The number given to the line that wanted old, or 0 when none did.
    long long number_given_for(int old) const;

  private:
    // The positions (from 0) of the fewest lines to renumber.
    static std::vector<std::size_t> kept_positions(const std::vector<int>& wanted,
                                                   long long highest);
    void spread(std::size_t after, long long from, std::size_t before, long long to);

    std::vector<long long> numbers_;
    std::vector<Renumbered> renumbered_;
    std::vector<std::pair<int, long long>> given_;  // old number, given; in order of old
};

}  // namespace translator
