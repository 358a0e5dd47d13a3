#pragma once

#include <string>

namespace common {

// Where a diagnostic points: the file as the user named it, relative to the
// folder where the run started; the line as an editor counts it, from 1;
// the column where it is known (0 when not), counting the bytes of the
// line as read from 1, one character each.
struct SourceLocation {
    std::string file;
    int line = 0;
    int column = 0;
};

// A further place that helps with a diagnostic: the opener of a block, the
// first definition of a name, a macro call that expanded the line.
struct Note {
    SourceLocation where;
    std::string text;
};

}  // namespace common
