#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/diagnostic_engine.h"
#include "common/dialogue.h"
#include "common/exit_status.h"
#include "common/run_environment.h"
#include "common/run_files.h"
#include "common/run_record.h"
#include "common/run_summary.h"

namespace preprocessor {

// What a preprocessing works on.
struct PreprocessingJob {
    std::string input;
    std::string output;
    // A library named by a relative name is looked for beside the input
    // first (in command-line use, as compilers look for include files),
    // then from the folder where the run started, then in these folders, in
    // order; the dialogue looks in the folder where the run started alone.
    bool libraries_beside_input = false;
    std::vector<std::string> library_folders;
    common::WarningPolicy warnings = common::WarningPolicy::kReport;
    // Written only when the run succeeds; empty: none. The map says where
    // each output line came from, the rule which files the output depends on.
    std::string map_file;
    std::string dependencies_file;
    // When given, filled on success with the map (built even without
    // map_file) and the files read: the input, then each library.
    common::RunRecord* record = nullptr;
};

// One run of the preprocessor over the environment it is given: banner,
// file-name dialogue (or a job named by a caller), processing and summary.
// Nothing outside the environment is touched, so a test can run whole
// preprocessings in memory, many in one process.
class PreprocessorRun {
  public:
    explicit PreprocessorRun(const common::RunEnvironment& environment)
        : environment_(environment) {}

    // From the banner to the summary line.
    common::ExitStatus run();

    // The processing of a job, without the dialogue and without printing
    // the summary. A stop (common::Stopped) passes through, after what the
    // run created is gone.
    common::RunSummary preprocess(const PreprocessingJob& job);

  private:
    common::RunSummary process(const PreprocessingJob& job);
    common::RunSummary expand(const PreprocessingJob& job, common::RunFiles& run_files);
    // A refusal when a file the job writes is one it reads or writes already.
    std::optional<common::RunSummary> refusal(const PreprocessingJob& job) const;

    common::RunEnvironment environment_;
};

}  // namespace preprocessor
