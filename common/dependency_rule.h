#pragma once

#include <string>
#include <vector>

#include "common/text_file_writer.h"

namespace common {

// A make rule for an output and every file its run read, the source first,
// as C compilers write them with -MD -MP: "OUTPUT: SOURCE INCLUDE...", then
// an empty rule for each file but the source, so that make does not stop
// when one of them is removed. Standard input ("-") is no file for make and
// is left out. Names are escaped as make reads them. A name that make cannot
// read back as the same file throws FileSystemError naming it, before
// anything is written.
void write_dependency_rule(const std::string& target, const std::vector<std::string>& read,
                           TextFileWriter& writer);

// Where a name stands in a rule: make reads a '%' before the colon as a
// pattern unless it is escaped, and after it keeps a backslash before '%'.
enum class RulePlace { kTarget, kPrerequisite };

// A file name as make reads it there: blanks, '#', ':', wildcards (and '%'
// in a target) after a backslash, a backslash before those doubled, '$'
// doubled.
std::string make_escaped(const std::string& name, RulePlace place);

// Why make cannot read the name in a rule (a newline, a tab, ';', '=',
// '|' or a trailing backslash); empty when it can.
std::string unmakeable_reason(const std::string& name);

}  // namespace common
