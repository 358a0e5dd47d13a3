#pragma once

#include "chain/chain.h"
#include "chain/chain_job.h"
#include "common/exit_status.h"
#include "common/product_map.h"
#include "common/run_environment.h"
#include "common/run_files.h"
#include "common/run_record.h"
#include "common/run_summary.h"

namespace chain {

// One mkbas translation: the Chain (the structured source between wode and
// kirn in memory unless kept); then the composed map beside the output and
// the make rule. Each program's diagnostics and summary go to the error stream
// as they would from the program itself, with places in the structured
// source in memory shown at the macro-source lines they came from. Every
// translation that runs is recorded (see BuildRecorder).
class ChainRun {
  public:
    explicit ChainRun(const common::RunEnvironment& environment) : environment_(environment) {}

    ChainOutcome make(const ChainJob& job);

  private:
    // A name clash or a source mkbas will not translate, or "".
    std::string refusal(const ChainJob& job) const;
    // The products of the job, which an earlier run of it may have left.
    static common::ProductMap products_of(const ChainJob& job);
    // A file of a product's name that is no product of this source, or "".
    std::string foreign_product(const ChainJob& job) const;
    // The build record follows every translation, failed or not.
    ChainOutcome translate(const ChainJob& job, common::FileSystem& files);
    // The BASIC, map and rule are staged together in one RunFiles and get
    // their names together once all are written.
    ChainOutcome run_programs(const ChainJob& job, common::FileSystem& files);
    // What a failed run does with the map it staged.
    void end_failed_run(const ChainJob& job, common::RunFiles& products);
    ChainOutcome translate_into(const ChainJob& job, common::FileSystem& files,
                                common::RunFiles& products);
    // The map and the rule, once the BASIC is written; then all are kept.
    common::RunSummary write_products(const ChainJob& job, const common::SourceMap& map,
                                      const std::vector<std::string>& files_read,
                                      common::RunFiles& products);
    void say(const std::string& text) const;

    common::RunEnvironment environment_;
};

}  // namespace chain
