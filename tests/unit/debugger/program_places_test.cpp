// Between source lines and the bridge's statements, on a small map: a
// main source whose line 7 and 8 call a library macro, a GOSUB to a
// procedure behind its label line, a statement joined from two lines and
// a line of two statements.
#include "debugger/program_places.h"

#include <gtest/gtest.h>

#include "debugger/stack_frames.h"

namespace debugger {
namespace {

using Locations = std::vector<Location>;

common::SourceMap small_map() {
    common::SourceMap map;
    const int main = map.file_number("/p/MAIN.M");
    const int tools = map.file_number("/p/TOOLS.ML");
    const auto plain = [&](int line, int source) { map.add({line, {{main, source, {}, 0}}, 0}); };
    const auto expanded = [&](int line, int body, int call) {
        map.add({line, {{tools, body, {{"twice", main, call}}, 0}}, 0});
    };
    plain(1, 4);
    expanded(2, 3, 7);
    expanded(3, 4, 7);
    expanded(4, 3, 8);
    expanded(5, 4, 8);
    plain(6, 9);   // GOSUB 8
    plain(7, 12);  // the label line of proc show
    plain(8, 13);
    map.add({9, {{main, 14, {}, 0}, {main, 15, {}, 0}}, 0});
    plain(10, 16);  // two statements
    return map;
}

const std::vector<std::pair<int, int>> kStatements = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1},
                                                      {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 2}};

ProgramPlaces small_program() {
    return ProgramPlaces(small_map(), kStatements, {7});
}

TEST(ProgramPlaces, BreakpointsStandWhereTheLineBeginsToRun) {
    const ProgramPlaces places = small_program();
    struct Case {
        const char* file;
        int asked;
        int line;  // 0: none
        Locations at;
    } cases[] = {
        // A macro body line stops at each expansion of it.
        {"/p/TOOLS.ML", 4, 4, {{3, 0}, {5, 0}}},
        // A call line stops where its expansion begins.
        {"/p/MAIN.M", 7, 7, {{2, 0}}},
        // A line that makes no BASIC moves to the next that does.
        {"/p/MAIN.M", 5, 7, {{2, 0}}},
        // The label line is a comment no GOSUB lands on.
        {"/p/MAIN.M", 12, 13, {{8, 0}}},
        // Each line of a joined statement stands at it.
        {"/p/MAIN.M", 15, 15, {{9, 0}}},
        // Two statements of one line: one stop, at the first.
        {"/p/MAIN.M", 16, 16, {{10, 0}}},
        {"/p/MAIN.M", 17, 0, {}},
        {"/p/OTHER.P", 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ":" + std::to_string(c.asked));
        const std::optional<BreakpointPlaces> found = places.breakpoint({c.file, c.asked});
        if (c.line == 0) {
            EXPECT_FALSE(found);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(found->line, c.line);
        EXPECT_EQ(found->at, c.at);
    }
}

TEST(ProgramPlaces, AStopAtACallLineShowsTheCallOnly) {
    const ProgramPlaces places = small_program();
    EXPECT_EQ(places.levels_shown_at({2, 0}, {"/p/MAIN.M", 7}), 1u);
    EXPECT_EQ(places.levels_shown_at({3, 0}, {"/p/TOOLS.ML", 4}), 2u);
}

TEST(ProgramPlaces, StepsRunThroughTheRestOfTheShownLine) {
    const ProgramPlaces places = small_program();
    // Every set holds the label line: no step ends on a comment.
    EXPECT_EQ(places.step_over({1, 0}, 1), (Locations{{1, 0}, {7, 0}}));
    // Over a call line: the whole expansion.
    EXPECT_EQ(places.step_over({2, 0}, 1), (Locations{{2, 0}, {3, 0}, {7, 0}}));
    // Over a body line: that line of this expansion only.
    EXPECT_EQ(places.step_over({2, 0}, 2), (Locations{{2, 0}, {7, 0}}));
    EXPECT_EQ(places.step_in({10, 0}), (Locations{{7, 0}, {10, 0}, {10, 1}}));
    // Out of the body: the rest of its call's expansion.
    EXPECT_EQ(places.step_out({3, 0}, 2), (Locations{{2, 0}, {3, 0}, {7, 0}}));
}

TEST(ProgramPlaces, AStepShowsWhatItSharesWithItsStartAndOneLevelMore) {
    const ProgramPlaces places = small_program();
    EXPECT_EQ(places.levels_shown_after_step({1, 0}, 1, {2, 0}), 1u);  // at the call line
    EXPECT_EQ(places.levels_shown_after_step({2, 0}, 2, {3, 0}), 2u);  // the next body line
    EXPECT_EQ(places.levels_shown_after_step({3, 0}, 2, {4, 0}), 1u);  // the next call line
    EXPECT_EQ(places.levels_shown_after_step({5, 0}, 2, {8, 0}), 1u);
}

std::vector<std::string> shown(const std::vector<StackFrame>& frames) {
    std::vector<std::string> texts;
    for (const StackFrame& frame : frames) {
        texts.push_back(frame.name + "@" + frame.where.file + ":" +
                        std::to_string(frame.where.line));
    }
    return texts;
}

const char* const kBasic =
    "1 DIM b(3)\n2 total = total + 1\n3 b(1) = total\n4 total = total + 2\n5 b(2) = total\n"
    "6 GOSUB 8 \n7   'show\n8 PRINT \"SHOW\"\n9 RETURN\n10 ON x GOSUB  8, 8:END\n";

// A line joined from three main lines, and one of a macro body's two
// joined lines expanded twice; the map tells where each part starts.
ProgramPlaces joined_program(const std::map<int, std::string>& texts) {
    common::SourceMap map;
    const int main = map.file_number("/p/MAIN.M");
    const int tools = map.file_number("/p/TOOLS.ML");
    map.add({1, {{main, 1, {}, 0, 3}, {main, 2, {}, 0, 7}, {main, 3, {}, 0, 21}}, 0});
    for (const int call : {5, 6}) {
        const int line = call - 3;
        map.add(
            {line,
             {{tools, 1, {{"pair", main, call}}, 0, 3}, {tools, 2, {{"pair", main, call}}, 0, 7}},
             0});
    }
    return ProgramPlaces(map, {{1, 3}, {2, 2}, {3, 2}}, {}, texts);
}

const std::map<int, std::string> kJoinedTexts = {
    {1, "1 A=1:IF A THEN B=2:C=3"}, {2, "2 X=1:Y=2"}, {3, "3 X=1:Y=2"}};

TEST(ProgramPlaces, EachStatementOfAJoinedLineStandsAtItsOwnPart) {
    const ProgramPlaces places = joined_program(kJoinedTexts);
    EXPECT_EQ(places.breakpoint({"/p/MAIN.M", 2})->at, (Locations{{1, 1}}));
    // What follows THEN counts on from the IF.
    EXPECT_EQ(places.breakpoint({"/p/MAIN.M", 3})->at, (Locations{{1, 2}}));
    EXPECT_EQ(places.levels_of({1, 2}).back().where, (SourceLine{"/p/MAIN.M", 3}));
    EXPECT_EQ(places.breakpoint({"/p/TOOLS.ML", 2})->at, (Locations{{2, 1}, {3, 1}}));
    // A step goes part by part.
    EXPECT_EQ(places.step_over({1, 0}, 1), (Locations{{1, 0}}));
    EXPECT_EQ(places.step_over({1, 1}, 1), (Locations{{1, 1}}));
}

TEST(ProgramPlaces, AJoinedLineWithoutItsTextStandsAtItsFirstPart) {
    const ProgramPlaces places = joined_program({});
    EXPECT_EQ(places.breakpoint({"/p/MAIN.M", 2})->at, (Locations{{1, 0}}));
    EXPECT_EQ(places.step_over({1, 0}, 1), (Locations{{1, 0}, {1, 1}, {1, 2}}));
}

TEST(StackFrames, AFramePerMacroExpansionAndPerGosubNamedAfterItsRoutine) {
    const ProgramPlaces places = small_program();
    const RoutineNames names(kBasic);
    EXPECT_EQ(shown(stack_frames(places, names, {3, 0}, 2, {})),
              (std::vector<std::string>{"$twice@/p/TOOLS.ML:4", "<main>@/p/MAIN.M:7"}));
    EXPECT_EQ(shown(stack_frames(places, names, {3, 0}, 1, {})),
              (std::vector<std::string>{"<main>@/p/MAIN.M:7"}));
    EXPECT_EQ(shown(stack_frames(places, names, {8, 0}, 1, {{6, 0}})),
              (std::vector<std::string>{"show@/p/MAIN.M:13", "<main>@/p/MAIN.M:9"}));
    // ON ... GOSUB names no one target: the label before the routine does.
    EXPECT_EQ(shown(stack_frames(places, names, {8, 0}, 1, {{10, 0}})),
              (std::vector<std::string>{"show@/p/MAIN.M:13", "<main>@/p/MAIN.M:16"}));
}

TEST(RoutineNames, CommentLinesAreThoseWithOnlyAComment) {
    const RoutineNames names(
        "10 ' a note\n20 REM more\n30 PRINT \"'\"\n40   'label\n50 REMARK=1\n");
    EXPECT_EQ(names.comment_lines(), (std::set<int>{10, 20, 40, 50}));
}

}  // namespace
}  // namespace debugger
