// Diagnostics as compilers write them, one line each, with notes after.
#include "common/diagnostic_engine.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/diagnostic_console.h"

namespace common {
namespace {

TEST(DiagnosticEngine, WritesFileLineSeverityAndTextWithNotesAfter) {
    std::ostringstream errors;
    DiagnosticEngine engine(errors);
    // The id picks the row, which gives the severity and the text, and the words fill the text by
    // position. The third word here does not show in the printed line: a row's console text may
    // use words that its printed text leaves out.
    engine.report({"LIB.INC", 7, 0}, {"never-closed", {"when", "endw", "ENDW..."}});
    engine.report({"MAIN.P", 3, 12}, {"text-after-label", {"x", "PRINT"}},
                  {{{"MAIN.P", 1, 0}, "the label is defined here first"}});
    engine.report({"MAIN.P", 0, 0}, {"empty-program"});
    EXPECT_EQ(errors.str(),
              "LIB.INC:7: error: 'when' is never closed: 'endw' missing\n"
              "MAIN.P:3:12: warning: text after the label 'x' is ignored: 'PRINT'\n"
              "MAIN.P:1: note: the label is defined here first\n"
              "MAIN.P: error: the program is empty: it holds no numbered line\n");
    // The note is printed but not counted, and each noun follows its own number: "2 errors" but "1
    // warning".
    EXPECT_EQ(engine.counts(), "2 errors, 1 warning");
}

TEST(DiagnosticEngine, WarningsSilencedOrMadeErrors) {
    std::ostringstream silenced_text;
    DiagnosticEngine silenced(silenced_text, WarningPolicy::kSilence);
    silenced.report({"A.P", 1, 0}, {"short-line", {"w"}});
    EXPECT_EQ(silenced_text.str(), "");
    // A silenced warning is not counted either, and the warnings are left out of the summary when
    // there are none.
    EXPECT_EQ(silenced.counts(), "0 errors");

    std::ostringstream strict_text;
    DiagnosticEngine strict(strict_text, WarningPolicy::kTreatAsErrors);
    // This row is a warning by default. Under this policy it is printed as an error, marked
    // [-Werror] to tell why, and counted among the errors.
    strict.report({"A.P", 1, 0}, {"stray-endm"});
    EXPECT_EQ(strict_text.str(),
              "A.P:1: error: 'endm' outside a macro definition is taken as a plain line "
              "[-Werror]\n");
    EXPECT_EQ(strict.error_count(), 1);
    EXPECT_EQ(strict.counts(), "1 error");
}

// Places in a file made in memory are shown where that file's lines came
// from, notes' places too, each followed by the notes of its own origin.
TEST(DiagnosticEngine, PlacesGoThroughTheTranslationWithTheirNotes) {
    struct FromMacroSource : PlaceTranslation {
        SourceLocation translate(const SourceLocation& where,
                                 std::vector<Note>& notes) const override {
            // Returning early also adds no note, which is why A.INC:4 is printed as given with
            // nothing after it.
            if (where.file != "MAIN.P") {
                return where;
            }
            notes.push_back({{"MAIN.M", 2, 0}, "in expansion of macro 'm'"});
            return {"LIB.ML", where.line * 10, 0};
        }
    } translation;
    std::ostringstream errors;
    DiagnosticEngine engine(errors);
    // The engine is given an address, so the translation has to last as long as reports may come;
    // being declared first, it is destroyed after the engine.
    engine.set_place_translation(&translation);
    // Two of the three places lie in MAIN.P, so the expansion note must appear twice, each time
    // straight after the place it explains and not gathered at the end.
    engine.report({"MAIN.P", 3, 0}, {"label-not-defined", {"x"}},
                  {{{"MAIN.P", 1, 0}, "opened here"}, {{"A.INC", 4, 0}, "included here"}});
    EXPECT_EQ(errors.str(),
              "LIB.ML:30: error: label 'x' is not defined\n"
              "MAIN.M:2: note: in expansion of macro 'm'\n"
              "LIB.ML:10: note: opened here\n"
              "MAIN.M:2: note: in expansion of macro 'm'\n"
              "A.INC:4: note: included here\n");
}

// A consumer gets each diagnostic whole, as the printer would show it, and
// nothing is written to the stream; -Werror and -Wno-NAME act before it.
TEST(DiagnosticEngine, HandsRecordsToItsConsumer) {
    // Keeps copies, because consume gets only a reference and the checks read the records after
    // all the reports are made.
    struct Collector : DiagnosticConsumer {
        std::vector<Diagnostic> got;
        void consume(const Diagnostic& diagnostic) override { got.push_back(diagnostic); }
    } collector;
    std::ostringstream unused;
    WarningPolicy policy(WarningPolicy::kTreatAsErrors);
    // Switching off one name must win over the general policy: short-line is dropped and not
    // turned into an error.
    policy.set("short-line", false);
    DiagnosticEngine engine(unused, &collector, policy);
    // The last argument holds the words put around the console text. They show up in error.console
    // and leave error.text as it is.
    engine.report({"A.P", 4, 7}, {"label-not-defined", {"x"}}, {{{"B.INC", 2, 0}, "included here"}},
                  {"before ", " after"});
    engine.report({"A.P", 5, 0}, {"short-line", {"silenced by name"}});
    engine.report({"A.P", 6, 0}, {"long-line", {255}});
    EXPECT_EQ(unused.str(), "");
    // Three reports give two records, since short-line was stopped before the consumer. The test
    // ends here on any other count, as the lines below index the list.
    ASSERT_EQ(collector.got.size(), 2u);
    const Diagnostic& error = collector.got[0];
    EXPECT_EQ(error.id, "label-not-defined");
    EXPECT_EQ(error.severity, Severity::kError);
    EXPECT_EQ(error.text, "label 'x' is not defined");
    EXPECT_EQ(error.console, "before MISSING LABEL (x) after");
    EXPECT_EQ(error.where.file, "A.P");
    EXPECT_EQ(error.where.line, 4);
    EXPECT_EQ(error.where.column, 7);
    ASSERT_EQ(error.notes.size(), 1u);
    EXPECT_EQ(error.notes[0].where.file, "B.INC");
    const Diagnostic& promoted = collector.got[1];
    EXPECT_EQ(promoted.id, "long-line");
    EXPECT_EQ(promoted.severity, Severity::kError);
    // This row has no console words, so the record carries an empty text and a console has nothing
    // to show for it.
    EXPECT_EQ(promoted.console, "");
    // The line is made from the record alone, so the record itself has to keep that a warning was
    // turned into an error.
    EXPECT_EQ(diagnostic_lines(promoted),
              "A.P:6: error: line longer than 255 characters: it is read as several lines, cut "
              "every 255 characters [-Werror]\n");
    EXPECT_EQ(engine.counts(), "2 errors");
}

// The dialogue's consumer writes each console line on the console and in
// the listing before the printer writes the record's line.
TEST(DiagnosticEngine, HandsRecordsToTheDialogueFirst) {
    // The console and the engine's printer share one stream, so the expected text proves the order
    // of their lines and not just that both were written.
    std::istringstream no_answers;
    std::ostringstream together;
    Console console(no_answers, together, LineEndEcho::kByTerminal);
    std::string listing_bytes;
    TextFileWriter listing(string_sink(listing_bytes));
    DiagnosticConsole dialogue(console, &listing);
    DiagnosticEngine engine(together);
    // Unlike the consumer given to the constructor above, which takes the printer's place, this
    // one comes before it and the printer still writes its line.
    engine.hand_first_to(dialogue);
    engine.report({"A.M", 2, 0}, {"macro-not-defined", {"m"}}, {}, {"ERR# 1 (", ")"});
    // A row without console words leaves no line on the console or in the listing, not even an
    // empty one; only the printer shows it.
    engine.report({"A.M", 3, 0}, {"stray-endm"});
    // The listing is closed before its bytes are compared, since the expected text includes the
    // \x1a that ends it.
    listing.close();
    EXPECT_EQ(together.str(),
              "ERR# 1 (MACRO (m) NOT DEFINED.)\n"
              "A.M:2: error: macro 'm' is not defined\n"
              "A.M:3: warning: 'endm' outside a macro definition is taken as a plain line\n");
    EXPECT_EQ(listing_bytes, "ERR# 1 (MACRO (m) NOT DEFINED.)\r\n\x1a");  // the DOS text end
}

}  // namespace
}  // namespace common
