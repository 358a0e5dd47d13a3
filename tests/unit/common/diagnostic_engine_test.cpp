// Diagnostics as compilers write them, one line each, with notes after.
#include "common/diagnostic_engine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace common {
namespace {

TEST(DiagnosticEngine, WritesFileLineSeverityAndTextWithNotesAfter) {
    std::ostringstream errors;
    DiagnosticEngine engine(errors);
    engine.error({"LIB.INC", 7, 0}, "missing 'endw' for this 'when'");
    engine.warning({"MAIN.P", 3, 12}, "text after the label is ignored",
                   {{{"MAIN.P", 1, 0}, "the label is defined here first"}});
    engine.error({"MAIN.P", 0, 0}, "cannot read the file");
    EXPECT_EQ(errors.str(),
              "LIB.INC:7: error: missing 'endw' for this 'when'\n"
              "MAIN.P:3:12: warning: text after the label is ignored\n"
              "MAIN.P:1: note: the label is defined here first\n"
              "MAIN.P: error: cannot read the file\n");
    EXPECT_EQ(engine.counts(), "2 errors, 1 warning");
}

TEST(DiagnosticEngine, WarningsSilencedOrMadeErrors) {
    std::ostringstream silenced_text;
    DiagnosticEngine silenced(silenced_text, WarningPolicy::kSilence);
    silenced.warning({"A.P", 1, 0}, "w");
    EXPECT_EQ(silenced_text.str(), "");
    EXPECT_EQ(silenced.counts(), "0 errors");

    std::ostringstream strict_text;
    DiagnosticEngine strict(strict_text, WarningPolicy::kTreatAsErrors);
    strict.warning({"A.P", 1, 0}, "w");
    EXPECT_EQ(strict_text.str(), "A.P:1: error: w [-Werror]\n");
    EXPECT_EQ(strict.error_count(), 1);
    EXPECT_EQ(strict.counts(), "1 error");
}

}  // namespace
}  // namespace common
