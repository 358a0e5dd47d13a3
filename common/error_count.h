#pragma once

namespace common {

// The one type errors are counted in: the engine's count of every error a
// run reports, and the console's numbering of its own messages ("ERR# n").
// Wide enough that it never wraps, so a run with errors can never end as
// if it had none.
class ErrorCount {
  public:
    long long raise() { return ++value_; }
    long long value() const { return value_; }

  private:
    long long value_ = 0;
};

}  // namespace common
