#pragma once

#include <string>
#include <string_view>

#include "common/dialect.h"
#include "translator/line_tokenizer.h"

namespace translator {

// Removes the blanks of a line's statements that the interpreter does not
// need: a blank goes only where the line, read without it, gives the same
// tokens less that one blank byte, so that no name runs into a keyword and
// no two numbers become one. Blanks in strings, DATA and comments stay, as
// they are part of what the program holds.
class BlankSqueezer {
  public:
    BlankSqueezer(const common::Dialect& dialect)
        : tokenizer_(dialect), comments_(dialect.comments) {}

    // The text after the line number and its blank.
    std::string squeeze(std::string_view text) const;

  private:
    std::string tokens(std::string_view text) const;

    LineTokenizer tokenizer_;
    const common::CommentForms& comments_;
};

}  // namespace translator
