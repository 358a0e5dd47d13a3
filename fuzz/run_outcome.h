#pragma once

#include <map>
#include <string>
#include <vector>

#include "fuzz/input_file.h"

namespace fuzz {

// What a run leaves: its files by name, its last words (the line that ends
// its console, or its summary's line where no console is held), its status.
struct Outcome {
    int status = 0;
    std::string last_words;
    std::map<std::string, std::string> files;
};

// What a program writes, and the words that end a run it keeps.
struct ProgramFiles {
    const char* output;
    const char* listing;  // nullptr for a program without one
    const char* done_words;
};

inline constexpr ProgramFiles kKirnFiles = {"PROG.BAS", "PROG.E", "<PROG.BAS> DONE!"};
inline constexpr ProgramFiles kWodeFiles = {"PROG.P", nullptr, "<PROG.P> DONE!"};
// The chain of mkbas, which writes no listing and keeps its structured
// source in memory.
inline constexpr ProgramFiles kChainFiles = {"PROG.BAS", nullptr, "<PROG.BAS> DONE!"};

// As small as a file system a run may meet, so that a runaway stays in
// memory bounds.
inline constexpr std::size_t kLargestFile = std::size_t{64} << 20;

bool is_input(const std::vector<InputFile>& inputs, const std::string& name);

// The properties every run of either program keeps, wherever it ran and
// however it was started: a status of 0 to 2; the inputs byte for byte; no
// file but the inputs, the output and the listing; the output exactly when
// the run says DONE! with status 0; no listing after a clean run or a
// file-system failure.
void check_outcome(const Outcome& outcome, const std::vector<InputFile>& inputs,
                   const ProgramFiles& program);

}  // namespace fuzz
