#pragma once

#include <string>

#include "common/file_system.h"
#include "common/run_files.h"
#include "preprocessor/library_subroutines.h"

namespace preprocessor {

// The library files of a run, read through the run's file system. A
// library line that names the output is refused, and that file is then
// never removed, whatever the summary decides.
class RunLibraryFiles : public LibraryFiles {
  public:
    RunLibraryFiles(const common::FileSystem& files, common::RunFiles& run_files,
                    std::string output_name)
        : files_(files), run_files_(run_files), output_name_(std::move(output_name)) {}

    bool present(const std::string& name) override { return files_.present(name); }
    bool is_output(const std::string& name) override;
    std::unique_ptr<common::SourceTextReader> open(const std::string& name) override;

  private:
    const common::FileSystem& files_;
    common::RunFiles& run_files_;
    std::string output_name_;
};

}  // namespace preprocessor
