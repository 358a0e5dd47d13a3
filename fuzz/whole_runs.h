#pragma once

#include <string>
#include <vector>

#include "fuzz/input_file.h"
#include "translator/label_table.h"

namespace fuzz {

// Each runs a program's core as the chain starts it, over the input files
// in memory (no file is written, no process started, no dialogue held): kirn
// through the chain on a structured source PROG.P, making PROG.BAS and, after
// errors, its listing PROG.E; wode making PROG.P. Each checks what every run
// must keep: inputs byte for byte, no stray file, the output exactly when the
// run is done, no listing after a clean run or a failure; and what its
// records say: each diagnostic in a file the run may read, the errors counted
// those shown, a done run's map (where one is made) one entry for each line
// written.
void check_kirn_run(const std::vector<InputFile>& inputs, translator::Numbering numbering);
// Whether wode is asked for the record that the chain asks for: its map and
// the files it read, checked then too. The chain always asks; wode's own
// command line asks only with --map.
enum class WodeRecord { kAsked, kNone };
void check_wode_run(const std::vector<InputFile>& inputs, WodeRecord record);

// What a target tries on the bytes: one run each, both ways met as the
// fuzzer changes the input's length.
translator::Numbering numbering_chosen_by(const std::string& bytes);
WodeRecord wode_record_chosen_by(const std::string& bytes);

// The chain that mkbas and the language server run, over a macro source
// PROG.M (through wode and kirn, the structured source in memory) and over
// a structured source PROG.P (kirn alone), each refused first for mixed
// line ends as mkbas refuses it: inputs byte for byte, no file left but the
// BASIC, the BASIC and a map of the chain's exactly when the chain is done,
// the source among the files read, the records as above.
void check_chain_run(const std::vector<InputFile>& inputs);

// The programs as the console user meets them: the dialogue answered "PROG"
// and an empty output answer, in a private folder on disk, for what only
// real files show: the staged and temporary files gone, no file descriptor
// left open, the output only after "DONE!".
void check_kirn_run_on_disk(const std::vector<InputFile>& inputs);
void check_wode_run_on_disk(const std::vector<InputFile>& inputs);

// The bytes after the first byte 26, or none. The readers stop at that
// byte, so a target can carry a second file's text behind it.
std::string text_after_end_byte(const std::string& bytes);

}  // namespace fuzz
