#pragma once

#include <string>
#include <vector>

#include "translator/label_table.h"

namespace fuzz {

struct InputFile {
    std::string name;
    std::string bytes;
};

// Each runs the program's core over the input files in memory (no file is
// written, no process started), with the input answer "PROG" ("PROG/" for
// kirn's target-only numbering) and an empty output answer, and checks what
// every run must keep: inputs byte for byte, no stray file, the output only
// after "DONE!", no listing after a clean run or a failure.
void check_kirn_run(const std::vector<InputFile>& inputs,
                    translator::Numbering numbering = translator::Numbering::kEveryLine);
void check_wode_run(const std::vector<InputFile>& inputs);

// The chain that mkbas and the language server run, over a macro source
// PROG.M (through wode and kirn, the structured source in memory) and over
// a structured source PROG.P (kirn alone): inputs byte for byte, no file
// left but the BASIC, the BASIC and a map exactly when the chain is done,
// the source among the files read.
void check_chain_run(const std::vector<InputFile>& inputs);

// The same on disk, in a private folder, for what only real files show:
// the staged and temporary files gone, no file descriptor left open.
void check_kirn_run_on_disk(const std::vector<InputFile>& inputs);
void check_wode_run_on_disk(const std::vector<InputFile>& inputs);

// The bytes after the first byte 26, or none. The readers stop at that
// byte, so a target can carry a second file's text behind it.
std::string text_after_end_byte(const std::string& bytes);

}  // namespace fuzz
