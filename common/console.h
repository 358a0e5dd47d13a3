#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace common {

// Who ends an answer's line on the console: a terminal echoes the Enter
// key; for any other input the console writes the line end itself, so that
// a transcript looks the same piped or typed.
enum class LineEndEcho { kByTerminal, kByConsole };

// The text console of a run: every message goes to one output stream, and
// answers come one line at a time from one input stream.
class Console {
  public:
    Console(std::istream& in, std::ostream& out, LineEndEcho echo);

    void print_line(std::string_view text);

    // Prints the prompt exactly as given, then reads one whole line. A CR
    // before the LF is not part of the answer; end of input is an empty answer.
    std::string ask(std::string_view prompt);

    void flush();

  private:
    std::istream& in_;
    std::ostream& out_;
    LineEndEcho echo_;
};

}  // namespace common
