#pragma once

#include <string>
#include <vector>

#include "common/file_system.h"
#include "common/run_files.h"
#include "preprocessor/library_subroutines.h"

namespace preprocessor {

// The library files of a run, read through the run's file system. A
// library line that names a file the run writes is refused, and that file
// is then never removed, whatever the summary decides. A name not found
// relative to the folder where the run started is looked for in each
// search folder in order (in command-line use: the input's folder, then
// each -I folder).
class RunLibraryFiles : public LibraryFiles {
  public:
    // Where a relative name is looked for besides the folder where the run
    // started: first beside the file that names it, then in the folders.
    struct Search {
        std::string beside;  // "" for the folder where the run started
        std::vector<std::string> folders;
    };

    // Libraries are read as the dialect reads lines.
    RunLibraryFiles(const common::FileSystem& files, common::RunFiles& run_files, Search search,
                    const common::Dialect& dialect)
        : files_(files), run_files_(run_files), search_(std::move(search)), dialect_(dialect) {}

    bool present(const std::string& name) override { return files_.present(found(name)); }
    std::optional<common::FileRole> written_as(const std::string& name) override;
    std::unique_ptr<common::SourceTextReader> open(const std::string& name) override;
    // The name as written when present, else the first present one along
    // the search folders; as written when none is.
    std::string found(const std::string& name) const override;

    // Every library opened, each once, in the order first opened, by the
    // names found.
    const std::vector<std::string>& files_read() const { return files_read_; }

  private:
    const common::FileSystem& files_;
    common::RunFiles& run_files_;
    Search search_;
    const common::Dialect& dialect_;
    std::vector<std::string> files_read_;
};

}  // namespace preprocessor
