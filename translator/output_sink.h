#pragma once

#include <initializer_list>
#include <string_view>

namespace translator {

// Where pass two writes the program's lines. The text file is the one form
// today; other forms of the program (tokenized, renumbered) are further
// sinks, so that pass two stays as it is.
class OutputSink {
  public:
    virtual ~OutputSink() = default;
    // Program line `number` as it goes out: its number (or as many blanks,
    // under target-only numbering), a blank and the text, given as pieces
    // that follow each other, so that most lines need no copy.
    virtual void line(int number, std::initializer_list<std::string_view> pieces) = 0;
};

}  // namespace translator
