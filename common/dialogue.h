#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/console.h"
#include "common/file_system.h"
#include "common/run_summary.h"

namespace common {

// The extension separator of every file name in the dialogue.
inline constexpr char kExtensionSeparator = '.';

// Appends the extension when the name holds no "." anywhere.
std::string default_extension(std::string name, std::string_view extension);

// The name up to, not including, its first "." (the whole name without one).
std::string stem_of(std::string_view name);

// The existence test on disk: present when a file of that name exists and
// holds at least one byte. A folder counts as present, so that reading it
// fails with the system's own reason instead of a misleading "cannot open".
bool file_present(const std::string& name);

// What a program's dialogue says and which extensions it adds.
struct DialogueText {
    std::string_view banner;
    std::string_view input_prompt;
    std::string_view input_extension;
    std::string_view output_prompt;
    std::string_view output_extension;
};

// What the dialogue learnt.
struct DialogueAnswers {
    std::string input_answer;  // as typed
    std::string input;         // the input file's name
    std::string output;        // the output file's name
    bool input_present = false;

    // How the run ends when the input is not present: quietly after an
    // empty answer, else with "CANNOT OPEN" and the name.
    RunSummary unanswered() const;
};

// Takes a program's own options out of the input answer and gives the rest.
using AnswerOptions = std::function<std::string(const std::string& answer)>;

// The banner and a blank line, then the input question; the default
// extension completes the name. The output question is asked only for a
// present input, and an empty answer there means the input's stem.
DialogueAnswers hold_dialogue(Console& console, const FileSystem& files, const DialogueText& text,
                              const AnswerOptions& take_options = {});

}  // namespace common
