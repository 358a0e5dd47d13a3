/*
 * Finds a program line by binary search, which needs ascending numbers.
 */
#include "importer/basic_program.h"

#include <algorithm>

namespace importer {

const ProgramLine* BasicProgram::find(int number) const {
    const auto found =
        std::lower_bound(lines.begin(), lines.end(), number,
                         [](const ProgramLine& line, int wanted) { return line.number < wanted; });
    return found != lines.end() && found->number == number ? &*found : nullptr;
}

}  // namespace importer
