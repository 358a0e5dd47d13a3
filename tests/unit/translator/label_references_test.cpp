// Pass two's runs over scratch lines: label references replaced by line
// numbers, and names the label table does not hold reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "collected_lines.h"
#include "common/console.h"
#include "common/diagnostic_console.h"
#include "common/diagnostic_engine.h"
#include "common/source_places.h"
#include "translator/pass_two.h"

namespace translator {
namespace {

struct ReferenceCase {
    const char* scratch_line;
    const char* output_line;
    const char* console;       // the MISSING LABEL reports
    const char* warning = "";  // the text of the one warning, if any
};

void PrintTo(const ReferenceCase& c, std::ostream* os) {
    *os << '"' << c.scratch_line << '"';
}

// Pass two over a sorted label table, with the console in memory.
struct PassTwoRun {
    PassTwoRun(LabelTable& labels, Numbering numbering)
        : console(in, out, common::LineEndEcho::kByTerminal), pass(labels, errors, numbering) {}

    // The lines pass two writes for scratch lines holding these texts.
    std::vector<std::string> lines_of(const std::vector<std::string>& texts) {
        PassOneLines scratch;
        for (const std::string& text : texts) {
            scratch.add({}, {text});
        }
        CollectedLines collected;
        pass.run(scratch, collected, never_stop);
        std::vector<std::string> lines;
        for (const CollectedLines::Line& line : collected.lines) {
            lines.push_back(line.text);
        }
        return lines;
    }

    std::istringstream in;
    std::ostringstream out;
    common::Console console;
    common::ErrorCount errors;
    PassTwo pass;
    common::StopRequest never_stop;
};

class LabelReferenceTable : public testing::TestWithParam<ReferenceCase> {};

TEST_P(LabelReferenceTable, LineAfterPassTwo) {
    LabelTable labels;
    for (const auto& [name, line] : std::vector<std::pair<std::string, int>>{{"again", 3},
                                                                             {"show", 9},
                                                                             {"x", 5},
                                                                             {"y", 8},
                                                                             {"a", 3},
                                                                             {"b", 9},
                                                                             {"c", 14},
                                                                             {"handler", 40},
                                                                             {"@2", 4},
                                                                             {"2", 4}}) {
        labels.add(name, line);
    }
    labels.sort();
    PassTwoRun run(labels, Numbering::kEveryLine);
    std::ostringstream diagnostics;
    common::DiagnosticEngine engine(diagnostics);
    common::DiagnosticConsole dialogue(run.console);
    engine.hand_first_to(dialogue);
    const common::SourcePlaces places;
    run.pass.report_to(engine, places);
    // The case's scratch line at the number it starts with, after lines that
    // hold nothing for pass two.
    const std::string scratch_line = GetParam().scratch_line;
    const std::size_t blank = scratch_line.find(' ');
    std::vector<std::string> texts(std::stoul(scratch_line.substr(0, blank)) - 1, "REM");
    texts.push_back(scratch_line.substr(blank + 1));
    EXPECT_EQ(run.lines_of(texts).back(), GetParam().output_line);
    const std::string reports = run.out.str();
    EXPECT_EQ(reports, GetParam().console);
    EXPECT_EQ(run.errors.value(),
              static_cast<int>(std::count(reports.begin(), reports.end(), '\n')));
    const std::string warning = GetParam().warning;
    EXPECT_EQ(engine.warning_count(), warning.empty() ? 0 : 1) << diagnostics.str();
    EXPECT_NE(diagnostics.str().find(warning), std::string::npos) << diagnostics.str();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LabelReferenceTable,
    testing::Values(
        // a single reference loses the blank before it and ends in one
        ReferenceCase{"12 GOTO again", "12 GOTO 3 ", ""},
        ReferenceCase{"12 GOSUB show:PRINT", "12 GOSUB 9:PRINT", ""},
        ReferenceCase{"12 GOSUB show :PRINT", "12 GOSUB 9:PRINT", ""},
        ReferenceCase{"12 IF A THEN GOTO x ELSE GOTO y", "12 IF A THEN GOTO 5 ELSE GOTO 8 ", ""},
        ReferenceCase{"12 IF A THEN RETURN ELSE GOSUB show", "12 IF A THEN RETURN ELSE GOSUB 9 ",
                      ""},
        // an ON list keeps the blank or comma before each item
        ReferenceCase{"12 ON X GOTO a,b,c", "12 ON X GOTO  3, 9, 14", ""},
        ReferenceCase{"12 ON ERROR GOTO handler", "12 ON ERROR GOTO  40", ""},
        ReferenceCase{"12 ON ERROR GOTO 0", "12 ON ERROR GOTO 0", ""},
        // an ON list ends with its statement: at a colon, ELSE or a comment
        ReferenceCase{"12 ON X GOTO a,b:PRINT Y", "12 ON X GOTO  3, 9:PRINT Y", ""},
        ReferenceCase{"12 ON X GOTO a ' b", "12 ON X GOTO  3' b", ""},
        // a keyword that ends the line, or is ended by a colon, takes nothing
        ReferenceCase{"12 RETURN", "12 RETURN", ""},
        ReferenceCase{"12 RETURN:PRINT", "12 RETURN:PRINT", ""},
        ReferenceCase{"12 RETURN ' done", "12 RETURN ' done", ""},
        ReferenceCase{"12 RESTORE : GOTO a", "12 RESTORE : GOTO 3 ", ""},
        ReferenceCase{"12 IF X THEN RETURN : GOTO a", "12 IF X THEN RETURN : GOTO 3 ", ""},
        // RESUME NEXT and RESUME 0 are BASIC
        ReferenceCase{"12 RESUME NEXT", "12 RESUME NEXT", ""},
        ReferenceCase{"12 RESUME 0", "12 RESUME 0", ""},
        // comments and DATA items hold no references
        ReferenceCase{"12 X = 1 ' goto nowhere", "12 X = 1 ' goto nowhere", ""},
        ReferenceCase{"12 Y = 2 : REM return to sender", "12 Y = 2 : REM return to sender", ""},
        ReferenceCase{"12 DATA goto, x:GOTO a", "12 DATA goto, x:GOTO 3 ", ""},
        // a label alone after THEN or ELSE is a jump; a keyword stays a statement
        ReferenceCase{"12 IF n<3 THEN again", "12 IF n<3 THEN 3 ", ""},
        ReferenceCase{"12 IF x THEN a ELSE b", "12 IF x THEN 3 ELSE 9 ", ""},
        ReferenceCase{"12 IF x THEN a = 1", "12 IF x THEN a = 1", ""},
        ReferenceCase{"12 IF x THEN 100", "12 IF x THEN 100", "",
                      "a number after THEN jumps to whatever line gets that number"},
        ReferenceCase{"12 IF x THEN 2 ELSE PRINT", "12 IF x THEN 4 ELSE PRINT", ""},
        ReferenceCase{"12 IF x THEN agian", "12 IF x THEN agian", "",
                      "'agian' after THEN is no label: it is left as a statement"},
        ReferenceCase{"12 GOTO 100", "12 GOTO 100", "MISSING LABEL (100)\n"},
        // RUN takes a label as GOTO does; a file name, a number or another
        // name stays, and those that cannot be a file name are warned of
        ReferenceCase{"12 RUN again", "12 RUN 3 ", ""},
        ReferenceCase{"12 IF x THEN RUN show ELSE RUN", "12 IF x THEN RUN 9 ELSE RUN", ""},
        ReferenceCase{"12 run a:PRINT", "12 run 3:PRINT", ""},
        ReferenceCase{"12 RUN 2", "12 RUN 4 ", ""}, ReferenceCase{"12 RUN", "12 RUN", ""},
        ReferenceCase{"12 RUN : GOTO a", "12 RUN : GOTO 3 ", ""},
        ReferenceCase{"12 RUN ' again", "12 RUN ' again", ""},
        ReferenceCase{"12 RUN \"GAME\"", "12 RUN \"GAME\"", ""},
        ReferenceCase{"12 RUN \"GAME\",R", "12 RUN \"GAME\",R", ""},
        ReferenceCase{"12 RUN F$", "12 RUN F$", ""},
        ReferenceCase{"12 RUN INKEY$", "12 RUN INKEY$", ""},
        ReferenceCase{"12 RUN F$ + \".BAS\"", "12 RUN F$ + \".BAS\"", ""},
        ReferenceCase{"12 RUN agian", "12 RUN agian", "",
                      "'agian' after RUN is no label: it is left as a file name"},
        ReferenceCase{"12 RUN 100", "12 RUN 100", "",
                      "a number after RUN starts the program at whatever line gets that number"},
        ReferenceCase{"12 TRUN = RUNS", "12 TRUN = RUNS", ""},
        // RETURN to a label; RETURN alone stays
        ReferenceCase{"12 RETURN again", "12 RETURN 3 ", ""},
        ReferenceCase{"12 IF x THEN RETURN show", "12 IF x THEN RETURN 9 ", ""},
        ReferenceCase{"12 RETURN agian", "12 RETURN agian", "MISSING LABEL (agian)\n"},
        // GO TO and GO SUB as the interpreter takes them; GO alone is a name
        ReferenceCase{"12 GO TO a", "12 GO TO 3 ", ""},
        ReferenceCase{"12 go sub show", "12 go sub 9 ", ""},
        ReferenceCase{"12 GO = 1", "12 GO = 1", ""},
        // only whole words are keywords
        ReferenceCase{"12 TURN = TURN + 1", "12 TURN = TURN + 1", ""},
        ReferenceCase{"12 STORE = 1", "12 STORE = 1", ""},
        ReferenceCase{"12 PRINT \"goto\"", "12 PRINT \"goto\"", ""},
        ReferenceCase{"12 GOTO Again", "12 GOTO Again", "MISSING LABEL (Again)\n"},
        ReferenceCase{"2 IF NOT(x > 1) GOTO @2", "2 IF NOT(x > 1) GOTO 4 ", ""},
        ReferenceCase{"2 GOTO @7", "2 GOTO @7", "MISSING LABEL (@7)\n"},
        ReferenceCase{"12 GOTO p:GOTO q:GOSUB r", "12 GOTO p:GOTO q:GOSUB r",
                      "MISSING LABEL (p)\nMISSING LABEL (q)\nMISSING LABEL (r)\n"},
        ReferenceCase{"12 goto again", "12 goto 3 ", ""}));

TEST(TargetOnlyNumbering, BlanksTheNumbersOfLinesNoJumpLeadsTo) {
    LabelTable labels(Numbering::kTargetsOnly);
    labels.add("start", 2);
    labels.add("@2", 5);
    labels.add("@1", 5);
    labels.sort();
    PassTwoRun run(labels, Numbering::kTargetsOnly);
    EXPECT_EQ(run.lines_of({"  'start", "x = 1", "IF NOT(x > 0) GOTO @2", "print x", "GOTO start"}),
              (std::vector<std::string>{"    'start", "2 x = 1", "  IF NOT(x > 0) GOTO 5 ",
                                        "  print x", "5 GOTO 2 "}));
    EXPECT_EQ(run.errors.value(), 0);
}

}  // namespace
}  // namespace translator
