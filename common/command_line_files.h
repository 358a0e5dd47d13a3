#pragma once

#include <string>
#include <string_view>

#include "common/file_system.h"
#include "common/run_summary.h"

namespace common {

// The files of a command-line run, as both programs name them.

// The input as given; one that does not exist and has no extension is
// looked for with the extension.
std::string input_file(const std::string& given, const FileSystem& files,
                       std::string_view extension);

// As input_file, for a program that reads an empty file or a pipe as
// given: the name is taken whenever anything bears it.
std::string existing_input_file(const std::string& given, const FileSystem& files,
                                std::string_view extension);

// The output as given, else the input with the extension; standard output
// for standard input.
std::string output_file(const std::string& given, const std::string& input,
                        std::string_view extension);

// The map that goes beside an output by default: its name with the
// extension. Standard output, a device or a pipe gets none (""), and no
// file is made from its name.
std::string map_beside(const std::string& output, const FileSystem& files,
                       std::string_view extension);

// What is wrong when two of a run's files would go to standard output, or a
// make rule would have it as its target ("" when nothing is): each name
// as the job has it, "" for a file not asked for.
std::string standard_output_clash(const std::string& output, const std::string& map,
                                  const std::string& dependencies);

// How a run ends whose input is not there: "PROGRAM: INPUT: no such
// file, or an empty one", exit status 2.
RunSummary missing_input(const std::string& program, const std::string& input);

// The same for a program that reads empty inputs: "PROGRAM: INPUT: no
// such file", exit status 2.
RunSummary absent_input(const std::string& program, const std::string& input);

}  // namespace common
