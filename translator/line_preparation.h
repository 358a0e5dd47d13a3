#pragma once

#include <string>
#include <string_view>

#include "common/diagnostic_table.h"
#include "common/dialect.h"

namespace translator {

// What the blank that a tab becomes changes, where it changes anything.
enum class TabChange {
    kNothing,   // between words, around DATA items or in a comment
    kString,    // what the program prints or compares
    kDataItem,  // the text READ takes from an unquoted DATA item
};

struct PreparedLine {
    std::string text;
    bool join = false;  // the line ended with the join mark "|"
    // The first tab (before any comment) whose blank changes the program.
    TabChange tab_change = TabChange::kNothing;
};

// The warning for a tab that changes something.
common::Message tab_change_warning(TabChange change);

// What becomes of a whole comment line that begins with the mark to keep it
// ("'!"): dropped as every comment line, or kept as a line of the program
// (a crunched program keeps it).
enum class MarkedComments { kDropped, kKept };

// Tabs and line feeds become blanks, the line is trimmed, whole comment lines
// (first character the apostrophe, or first three "REM") are emptied, and
// one final "|" is taken off and remembered; blanks before it stay.
PreparedLine prepare_line(std::string_view raw, const common::CommentForms& comments);
// The same into a line the caller keeps, so that its room is reused.
void prepare_line(std::string_view raw, PreparedLine& prepared,
                  const common::CommentForms& comments,
                  MarkedComments marked = MarkedComments::kDropped);

}  // namespace translator
