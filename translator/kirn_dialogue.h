#pragma once

#include <string>

#include "common/console.h"
#include "common/diagnostic_engine.h"
#include "common/dialogue.h"
#include "common/file_system.h"
#include "translator/translation_job.h"

namespace translator {

// What kirn's dialogue learns.
struct KirnAnswers {
    common::DialogueAnswers answers;
    TranslationJob job;
};

// The dialogue of kirn. A "/" anywhere in the input answer switches
// target-only numbering on, and the answer's last character goes.
KirnAnswers hold_kirn_dialogue(common::Console& console, const common::FileSystem& files);

}  // namespace translator
