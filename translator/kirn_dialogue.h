#pragma once

#include <string>

#include "common/console.h"

namespace translator {

// What the dialogue learns: the names of the run's files and its option.
struct RunNames {
    std::string input_answer;  // as typed
    std::string input;
    std::string output;
    std::string listing;
    bool input_present = false;
    bool target_only_numbering = false;
};

// Asks for the input and the output file. A "/" anywhere in the input
// answer switches target-only numbering on, and the answer's last
// character goes. The output question is asked only for a present input.
RunNames hold_dialogue(common::Console& console);

}  // namespace translator
