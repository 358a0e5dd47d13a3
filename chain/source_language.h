#pragma once

#include <string_view>

namespace chain {

// Whether a text with no extension to tell is a macro source: a line of it
// begins with a word of the macro language ("$" calls, "macro", "library",
// the conditional directives, subroutine requests), which means nothing to
// the translator. mkbas decides so for standard input, and the language
// server for a file of another extension.
bool reads_as_macro_source(std::string_view bytes);

}  // namespace chain
