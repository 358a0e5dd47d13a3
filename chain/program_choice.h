#pragma once

#include <functional>
#include <string>
#include <vector>

#include "chain/chain_job.h"
#include "chain/mkbas_command_line.h"
#include "common/file_system.h"

namespace chain {

// The names of the build records in a folder ("" for the folder where
// mkbas started), as named from there.
using RecordFinder = std::function<std::vector<std::string>(const std::string& folder)>;
// The records in a folder on disk; none when it cannot be read.
std::vector<std::string> build_records_on_disk(const std::string& folder);

// The program that mkbas builds for the file it is given: the file itself
// when it is a program, else the one program whose last build read it.
struct ProgramChoice {
    std::string program;  // empty when refused
    // Set when the program was named with -m for another file: whether the
    // build read that file can be told only once it has run.
    bool must_read_given = false;
    std::string refusal;  // the error when there is no one program
    std::string notes;    // lines after it, each "FILE: note: TEXT"
};

// given: the file named on the command line, found; main: -m as given, "" for none.
// A .ML or .INC is never a program; a .P or .M is one unless a record names it
// as read by the build of another program.
ProgramChoice choose_program(const std::string& given, const std::string& main,
                             const common::FileSystem& files, const RecordFinder& records);

// The job of the program that the source on the command line leads to;
// the refusal's notes, and which file the build must read, go with it.
struct ProgramJob {
    ChainJobOrRefusal prepared;
    std::string notes;
    std::string must_read;  // the file given, when -m named another program
};
ProgramJob program_job_of(const MkbasOptions& options, const common::FileSystem& files,
                          const RecordFinder& records);
// What a build read names the file (as named from where mkbas started).
bool build_read(const std::vector<std::string>& files_read, const std::string& file,
                const common::FileSystem& files);

}  // namespace chain
