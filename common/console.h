#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace common {

// The text console of a run: every message goes to one output stream, and
// answers come one line at a time from one input stream.
class Console {
  public:
    // echo_line_end: write the line end after an answer ourselves, because
    // the input is not a terminal that echoes the Enter key.
    Console(std::istream& in, std::ostream& out, bool echo_line_end);

    void print_line(std::string_view text);

    // Prints the prompt exactly as given, then reads one whole line. A CR
    // before the LF is not part of the answer; end of input is an empty answer.
    std::string ask(std::string_view prompt);

    void flush();

  private:
    std::istream& in_;
    std::ostream& out_;
    bool echo_line_end_;
};

}  // namespace common
