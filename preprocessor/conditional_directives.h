#pragma once

#include "preprocessor/error_reporter.h"
#include "preprocessor/macro_source_reader.h"

namespace preprocessor {

// The one global output switch. While it is off no plain line is written
// and no macro call acts. There is no nesting: each directive sets it alone.
class OutputSwitch {
  public:
    bool on() const { return on_; }
    void set(bool on) { on_ = on; }
    // $else
    void invert() { on_ = !on_; }
    // $end
    void switch_on() { on_ = true; }

  private:
    bool on_ = true;
};

// $if: reads the words after "$if" from the line (not folded) and sets the
// switch. Forms: "$if A" (on if A is not empty), "$if A = B", "$if A # B",
// "$if A <> B"; an operator first compares an empty left operand. Any other
// operator is reported and leaves the switch as it was.
void evaluate_condition(CurrentLine& line, OutputSwitch& output_switch, ErrorReporter& errors);

}  // namespace preprocessor
