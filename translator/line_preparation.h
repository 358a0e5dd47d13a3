#pragma once

#include <string>
#include <string_view>

namespace translator {

struct PreparedLine {
    std::string text;
    bool join = false;  // the line ended with the join mark "|"
    // A tab stood inside a string (before any comment), where the blank
    // it becomes changes what the program prints or compares.
    bool tab_in_string = false;
};

// Tabs and line feeds become blanks, the line is trimmed, whole comment lines
// (first character "'" or first three "REM") are emptied, and one final "|"
// is taken off and remembered; blanks before it stay.
PreparedLine prepare_line(std::string_view raw);
// The same into a line the caller keeps, so that its room is reused.
void prepare_line(std::string_view raw, PreparedLine& prepared);

}  // namespace translator
