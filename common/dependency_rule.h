#pragma once

#include <string>
#include <vector>

#include "common/text_file_writer.h"

namespace common {

// A make rule for an output and every file its run read, the source first,
// as C compilers write them with -MD -MP: "OUTPUT: SOURCE INCLUDE...", then
// an empty rule for each file but the source, so that make does not stop
// when one of them is removed. Standard input ("-") is no file for make and
// is left out. Names are escaped as make reads them.
void write_dependency_rule(const std::string& target, const std::vector<std::string>& read,
                           TextFileWriter& writer);

// A file name as make reads it in a rule: blanks and '#' after a
// backslash, '$' doubled.
std::string make_escaped(const std::string& name);

}  // namespace common
