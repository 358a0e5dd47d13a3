#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "common/console.h"

namespace preprocessor {

// One run of the preprocessor: banner, file-name dialogue, processing and
// summary. Gives the exit status: 0 after "DONE!" or an empty input answer,
// 1 after errors, CANNOT OPEN or a refused name, 2 after a failure of the
// file system (reported on the diagnostics stream, no partial output left).
class PreprocessorRun {
  public:
    PreprocessorRun(common::Console& console, std::ostream& diagnostics)
        : console_(console), diagnostics_(diagnostics) {}

    int run();

  private:
    struct FileNames {
        std::string input;
        std::string output;
    };

    // Empty when the input answer was empty or named no file.
    std::optional<FileNames> dialogue();
    // Processing and summary; may throw common::FileSystemError.
    int process(const FileNames& names);

    common::Console& console_;
    std::ostream& diagnostics_;
    std::string input_answer_;
    std::string input_name_;
};

}  // namespace preprocessor
