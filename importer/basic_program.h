#pragma once

#include <string>
#include <vector>

namespace importer {

// One line of a numbered program, as the interpreter lists it: its number
// and the text after it; where it stands in the input, for diagnostics.
struct ProgramLine {
    int number = 0;
    std::string text;
    int input_line = 0;  // the line of a listing as an editor counts it; the
                         // place in the file among the lines of a tokenized one
};

// A numbered program as the interpreter holds it once loaded: its lines in
// the order of their numbers, each number once.
struct BasicProgram {
    std::vector<ProgramLine> lines;

    // The line of that number, or nullptr.
    const ProgramLine* find(int number) const;
};

}  // namespace importer
