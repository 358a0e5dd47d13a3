#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace translator {

// Where pass two writes the program's lines: the text file, the tokenized
// file, or a caller's collection; pass two is the same for each.
class OutputSink {
  public:
    virtual ~OutputSink() = default;
    // Program line `number` as it goes out: its number (or as many blanks,
    // under target-only numbering), a blank and the text, given as pieces
    // that follow each other, so that most lines need no copy. Returns how
    // many characters the interpreter's listing of the line has beyond the
    // text given ("?" lists as PRINT), for the check of its length.
    virtual std::size_t line(int number, std::initializer_list<std::string_view> pieces) = 0;
    // After the last line.
    virtual void finish() {}
};

}  // namespace translator
