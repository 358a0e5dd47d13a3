#pragma once

namespace translator {

// The run's one count of reported errors: pass one's diagnostics and pass
// two's missing labels both raise it, and its value decides which files
// survive. It never wraps.
class ErrorCount {
  public:
    int raise() { return ++value_; }
    int value() const { return value_; }

  private:
    int value_ = 0;
};

}  // namespace translator
