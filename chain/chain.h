#pragma once

#include <string>
#include <vector>

#include "chain/chain_job.h"
#include "common/exit_status.h"
#include "common/run_environment.h"
#include "common/run_files.h"
#include "common/run_record.h"
#include "common/run_summary.h"
#include "common/source_map.h"
#include "preprocessor/preprocessor_run.h"

namespace chain {

// How a chained translation ended; the map of the BASIC lines when done;
// the files read, also when it failed (those read so far).
struct ChainOutcome {
    common::ExitStatus status = common::ExitStatus::kNotDone;
    common::SourceMap map;
    std::vector<std::string> files_read;
};

// Hears how each program of the chain ended, in the order they ran.
class ChainListener {
  public:
    virtual ~ChainListener() = default;
    // program: "wode" or "kirn"; source: the file its diagnostics name.
    virtual void ended(const char* program, const std::string& source,
                       const common::RunSummary& summary) = 0;
};

// Why a source is not translated at all, or "": the lines to say, each
// without the program's name.
struct SourceRefusal {
    std::vector<std::string> lines;
    int line = 0;  // where in the source the reason shows, 0 for none
};

// The one chain that mkbas, the language server and the tests run: wode into
// kirn in one process for a macro source, kirn alone for a structured one.
// Diagnostics go to the environment's error stream; kirn's places in a
// structured source kept in memory are shown at the macro-source lines
// they came from. Products other than the BASIC (map, rule) are the
// caller's: the outcome holds the composed map.
class Chain {
  public:
    // A source with mixed line ends is refused before any run: kirn and wode
    // would read a lone LF as part of a line, and a BASIC program made so
    // differs from what the user sees in an editor.
    static SourceRefusal refusal_of_source(const ChainJob& job, common::FileSystem& files);

    // The job wode is given for a macro source, for a caller that runs wode
    // alone as the chain runs it (the fuzz targets).
    static preprocessor::PreprocessingJob wode_job(const ChainJob& job, common::RunRecord& record);

    // The map or the make rule of the job where the translation read it, as
    // the line that refuses the run; "" when neither was read.
    static std::string product_read(const ChainJob& job, const std::vector<std::string>& files_read,
                                    const common::FileSystem& files);

    // products: where kirn stages the BASIC beside the caller's products,
    // or null for files of its own.
    static ChainOutcome run(const ChainJob& job, const common::RunEnvironment& environment,
                            ChainListener& listener, common::RunFiles* products = nullptr);
};

}  // namespace chain
