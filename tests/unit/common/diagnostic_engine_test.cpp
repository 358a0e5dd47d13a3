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
    engine.warning(WarningId::kTextAfterLabel, {"MAIN.P", 3, 12}, "text after the label is ignored",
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
    silenced.warning(WarningId::kShortLine, {"A.P", 1, 0}, "w");
    EXPECT_EQ(silenced_text.str(), "");
    EXPECT_EQ(silenced.counts(), "0 errors");

    std::ostringstream strict_text;
    DiagnosticEngine strict(strict_text, WarningPolicy::kTreatAsErrors);
    strict.warning(WarningId::kShortLine, {"A.P", 1, 0}, "w");
    EXPECT_EQ(strict_text.str(), "A.P:1: error: w [-Werror]\n");
    EXPECT_EQ(strict.error_count(), 1);
    EXPECT_EQ(strict.counts(), "1 error");
}

// Places in a file made in memory are shown where that file's lines came
// from, notes' places too, each followed by the notes of its own origin.
TEST(DiagnosticEngine, PlacesGoThroughTheTranslationWithTheirNotes) {
    struct FromMacroSource : PlaceTranslation {
        SourceLocation translate(const SourceLocation& where,
                                 std::vector<Note>& notes) const override {
            if (where.file != "MAIN.P") {
                return where;
            }
            notes.push_back({{"MAIN.M", 2, 0}, "in expansion of macro 'm'"});
            return {"LIB.ML", where.line * 10, 0};
        }
    } translation;
    std::ostringstream errors;
    DiagnosticEngine engine(errors);
    engine.set_place_translation(&translation);
    engine.error({"MAIN.P", 3, 0}, "'when' is never closed",
                 {{{"MAIN.P", 1, 0}, "opened here"}, {{"A.INC", 4, 0}, "included here"}});
    EXPECT_EQ(errors.str(),
              "LIB.ML:30: error: 'when' is never closed\n"
              "MAIN.M:2: note: in expansion of macro 'm'\n"
              "LIB.ML:10: note: opened here\n"
              "MAIN.M:2: note: in expansion of macro 'm'\n"
              "A.INC:4: note: included here\n");
}

// A consumer gets each diagnostic whole, as the printer would show it, and
// nothing is written to the stream; -Werror and -Wno-NAME act before it.
TEST(DiagnosticEngine, HandsRecordsToItsConsumer) {
    struct Collector : DiagnosticConsumer {
        std::vector<Diagnostic> got;
        void consume(const Diagnostic& diagnostic) override { got.push_back(diagnostic); }
    } collector;
    std::ostringstream unused;
    WarningPolicy policy(WarningPolicy::kTreatAsErrors);
    policy.set(WarningId::kShortLine, false);
    DiagnosticEngine engine(unused, &collector, policy);
    engine.error({"A.P", 4, 7}, "label 'x' is not defined", {{{"B.INC", 2, 0}, "included here"}});
    engine.warning(WarningId::kShortLine, {"A.P", 5, 0}, "silenced by name");
    engine.warning(WarningId::kLongLine, {"A.P", 6, 0}, "long");
    EXPECT_EQ(unused.str(), "");
    ASSERT_EQ(collector.got.size(), 2u);
    const Diagnostic& error = collector.got[0];
    EXPECT_EQ(error.severity, Severity::kError);
    EXPECT_EQ(error.where.file, "A.P");
    EXPECT_EQ(error.where.line, 4);
    EXPECT_EQ(error.where.column, 7);
    ASSERT_EQ(error.notes.size(), 1u);
    EXPECT_EQ(error.notes[0].where.file, "B.INC");
    const Diagnostic& promoted = collector.got[1];
    EXPECT_EQ(promoted.id, "long-line");
    EXPECT_EQ(promoted.severity, Severity::kError);
    EXPECT_EQ(diagnostic_lines(promoted), "A.P:6: error: long [-Werror]\n");
    EXPECT_EQ(engine.counts(), "2 errors");
}

}  // namespace
}  // namespace common
