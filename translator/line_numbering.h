#pragma once

#include "common/command_line.h"

namespace translator {

// The BASIC number of each output line, by its position in the output
// (from 1). Pass two writes these numbers and resolves label references,
// which hold positions, through them; the map records both.
class LineNumbering {
  public:
    virtual ~LineNumbering() = default;
    // Wide enough that no start and step overflow it.
    virtual long long number_at(int position) const = 0;
};

// START, START+STEP, ...: 1, 2, 3, ... by default, where number and
// position are one.
class EvenNumbering final : public LineNumbering {
  public:
    explicit EvenNumbering(common::LineNumbers numbers = {})
        : start_(numbers.start), step_(numbers.step) {}

    long long number_at(int position) const override {
        return start_ + static_cast<long long>(position - 1) * step_;
    }

  private:
    long long start_;
    long long step_;
};

}  // namespace translator
