#pragma once

#include <string_view>

#include "common/dialect.h"

namespace translator {

// What a line of BASIC holds that decides how it may be joined: the
// statements between its colons, outside strings.

// True when a comment begins in the text: the dialect's apostrophe outside
// strings, or a statement that begins with its remark word (REM). Whatever
// is joined after it is comment.
bool holds_comment(std::string_view text, const common::CommentForms& comments);

// Where a comment begins in the text (see holds_comment), or npos.
std::size_t comment_start(std::string_view text, const common::CommentForms& comments);

// The ordinal, from 0, of the statement that holds the character at offset
// as the interpreter counts a line's statements: each ":" outside strings
// before any comment, but for a ":" written before ELSE or an apostrophe,
// which the interpreter stores with a ":" of its own that is not counted.
int statement_ordinal_at(std::string_view text, std::size_t offset,
                         const common::CommentForms& comments);

// True when a statement of the text begins with IF: the statements after
// it on the same BASIC line run only when its condition holds.
bool holds_if(std::string_view text);

// True when the text holds the word ELSE outside strings: the interpreter
// skips what follows it on the line, after an IF or not (PRINT ELSE).
bool holds_else(std::string_view text);

// How many characters longer the interpreter lists the text than it is
// written: each "?" outside strings lists as PRINT. A "?" in a comment
// counts too, which errs on the long side.
std::size_t listed_growth(std::string_view text);

// True when a statement of the text begins with DATA: its items run to the
// end of the statement, and an apostrophe among them is item text.
bool holds_data(std::string_view text);

// True when the text ends inside a string: whatever is joined after it
// would be part of that string.
bool ends_in_string(std::string_view text);

}  // namespace translator
