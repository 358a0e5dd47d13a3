#pragma once

#include <optional>
#include <string>

#include "common/console.h"
#include "translator/error_count.h"
#include "translator/kirn_dialogue.h"

namespace translator {

// One run of the translator, from the banner to the summary line. Returns
// the exit status: 0 after "DONE!" or an empty input answer, 1 after any
// other end of a run, 2 after a failure of the file system.
class TranslatorRun {
  public:
    static constexpr const char* kScratchName = "KIRN.$$$";

    explicit TranslatorRun(common::Console& console) : console_(console) {}

    int run();

  private:
    int translate(const RunNames& names);
    // A name clash that would destroy a file the run reads, or "" when none.
    std::string refusal(const RunNames& names) const;
    void remove_own_files();

    common::Console& console_;
    ErrorCount errors_;
    std::string created_listing_;
    bool created_scratch_ = false;
};

}  // namespace translator
