#pragma once

#include <string>

#include "common/diagnostic_engine.h"
#include "common/run_environment.h"
#include "common/run_summary.h"

namespace importer {

// What one import is asked to do.
struct ImportJob {
    std::string input;     // "-" for standard input
    std::string output;    // "-" for standard output
    std::string map_file;  // empty: no map
    bool force = false;    // replace files that are no products of this input
    std::string prefix = "L";
    bool structure = false;  // recover blocks from the jumps
    common::WarningPolicy warnings = common::WarningPolicy::kReport;
};

// One import over the environment it is given, memory to memory when the
// file system is in memory: the program is read (a listing or a tokenized
// file), turned into structured source, and written with its map only
// when there were no errors. Nothing outside the environment is touched.
class ImportRun {
  public:
    explicit ImportRun(const common::RunEnvironment& environment) : environment_(environment) {}

    common::RunSummary import(const ImportJob& job);

  private:
    common::RunSummary run(const ImportJob& job);
    std::string refusal(const ImportJob& job) const;
    // An existing output or map that this input did not make, or "".
    std::string foreign_product(const ImportJob& job) const;

    common::RunEnvironment environment_;
};

}  // namespace importer
