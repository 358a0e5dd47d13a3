#pragma once

#include <string_view>

#include "common/dialect.h"

namespace translator {

// The comment of a BASIC line that a crunched program leaves out.

// True when the comment that begins at `at` is one the author marked to
// keep: the apostrophe followed by "!" ('! Copyright ...).
bool is_kept_comment(std::string_view text, std::size_t at, const common::CommentForms& comments);

// The text without the comment that a crunched program drops, nor the
// blanks and colons before it: the start of the text, empty for a line that
// is only a comment. The whole text where the comment stays: none, a kept
// one, one in a DATA statement (whose items an apostrophe does not end),
// and one that is all a THEN or ELSE branch holds.
std::string_view without_comment(std::string_view text, const common::CommentForms& comments);

}  // namespace translator
