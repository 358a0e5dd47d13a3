#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "common/file_system.h"

namespace chain {

// Records what a build read, whether it succeeded or not: beside the
// program, and in the folder where mkbas started when the program lies
// elsewhere (a program built with -I from the top of a tree is found from
// there). A file of a record's name that is not a record stays as it is;
// that and a record that cannot be written are said on the error stream
// and do not change how the build ends.
class BuildRecorder {
  public:
    BuildRecorder(common::FileSystem& files, std::ostream& errors)
        : files_(files), errors_(errors) {}

    // program and read as named from the folder where mkbas started.
    void record(const std::string& program, const std::vector<std::string>& read);

  private:
    void record_in(const std::string& folder, const std::string& program,
                   const std::vector<std::string>& read);
    bool may_replace(const std::string& record_file);
    static bool wants_copy_here(const std::string& program, const std::vector<std::string>& read);

    common::FileSystem& files_;
    std::ostream& errors_;
};

// A name as seen from the folder where mkbas started, relative to folder
// (named the same way; "" for that folder itself).
std::string relative_to(const std::string& folder, const std::string& name);
// The other way round: a name relative to folder, as seen from where
// mkbas started.
std::string seen_from_start(const std::string& folder, const std::string& name);
// The folder of a file as named, "" for the folder where mkbas started.
std::string folder_of(const std::string& name);
bool same_folder(const std::string& first, const std::string& second);

}  // namespace chain
