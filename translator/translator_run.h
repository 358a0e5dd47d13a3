#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/exit_status.h"
#include "common/run_environment.h"
#include "common/run_summary.h"
#include "translator/imported_numbers.h"
#include "translator/pass_one.h"
#include "translator/translation_job.h"

namespace translator {

// One run of the translator over the environment it is given: the
// dialogue, or a job named by a caller, then pass one, decide, pass two and
// the summary. Nothing outside the environment is touched, so a test can
// run whole translations in memory, many in one process.
class TranslatorRun {
  public:
    explicit TranslatorRun(const common::RunEnvironment& environment) : environment_(environment) {}

    // From the banner to the summary line.
    common::ExitStatus run();

    // The translation of a job, without the dialogue and without printing
    // the summary. A stop (common::Stopped) passes through, after what the
    // run created is gone.
    common::RunSummary translate(const TranslationJob& job);

  private:
    // A name clash that would destroy a file the run reads, or "" when none.
    std::string refusal(const TranslationJob& job) const;
    // The same for the include files, known once pass one has read them.
    std::string include_refusal(const TranslationJob& job,
                                const std::vector<std::string>& included) const;
    // The old numbers that job asks to keep, or none. Throws
    // ForeignImportMap and common::FileSystemError.
    std::optional<ImportedNumbers> imported_numbers(const TranslationJob& job) const;
    common::RunSummary run_passes(const TranslationJob& job, const ImportedNumbers* imported);
    void write_listing(const PassOneSources& sources, common::TextFileWriter& listing);

    common::RunEnvironment environment_;
};

}  // namespace translator
