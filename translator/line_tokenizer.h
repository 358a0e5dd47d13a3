#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/dialect.h"

namespace translator {

// One program line in the interpreter's tokenized form.
struct TokenizedLine {
    unsigned number = 0;
    std::string bytes;  // after the line number, without the closing 0 byte
    // The characters of the line as the interpreter lists it, its number and
    // blank included: the text, but that `?` lists as PRINT.
    std::size_t listed_length = 0;
};

// Turns a text line of BASIC ("10 PRINT X") into its tokenized bytes as
// the interpreter stores them when it reads the line: keywords are tokens
// where a whole word spells one, names are in upper case, numbers are in
// their binary forms, a number after GOTO, THEN and the other words that
// name lines is a line number, and strings, comments and DATA stay as
// written. Memory to memory.
class LineTokenizer {
  public:
    explicit LineTokenizer(const common::Dialect& dialect);

    TokenizedLine tokenize(std::string_view line) const;

  private:
    const common::Dialect& dialect_;
};

}  // namespace translator
