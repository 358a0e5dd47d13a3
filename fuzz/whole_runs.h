#pragma once

#include <string>
#include <vector>

namespace fuzz {

struct InputFile {
    std::string name;
    std::string bytes;
};

// Each writes the input files into the empty run directory, runs the
// program's run object there with the input answer "PROG" ("PROG/" for
// kirn's target-only numbering) and an empty output answer, checks what every run must keep (inputs
// byte for byte, no stray, scratch or temporary file, the output only after "DONE!", no descriptor
// left open), and empties the directory again.
void check_kirn_run(const std::vector<InputFile>& inputs, bool target_only_numbering = false);
void check_wode_run(const std::vector<InputFile>& inputs);

// The bytes after the first byte 26, or none. The readers stop at that
// byte, so a target can carry a second file's text behind it.
std::string text_after_end_byte(const std::string& bytes);

}  // namespace fuzz
