// The control stack's own rules: pops past the bottom, labels, and which
// closers close-out reports for what is still open.
#include "translator/control_stack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace translator {
namespace {

class RecordingReporter : public MissingItemReporter {
  public:
    void missing(std::string_view item) override { items.emplace_back(item); }
    void unclosed(Keyword, Keyword closer, common::SourceLine opened_at) override {
        items.emplace_back(keyword_cell(closer));
        opened_lines.push_back(opened_at.line);
    }
    void unclosed_again(Keyword, Keyword closer, common::SourceLine) override {
        items.emplace_back(std::string(keyword_cell(closer)) + " again");
    }
    std::vector<int> opened_lines;
    std::vector<std::string> items;
};

TEST(ControlStack, APopFromTheEmptyStackGivesAnEmptyKindAndKeepsTheLine) {
    ControlStack stack;
    stack.current.line = 9;
    stack.pop();
    EXPECT_EQ(stack.current.kind, Keyword::kStackEmpty);
    EXPECT_EQ(stack.current.label, -1);
    EXPECT_EQ(stack.current.line, 9);
}

TEST(ControlStack, NewLabelsCountUpAndBecomeTheJumpTarget) {
    ControlStack stack;
    stack.current.kind = Keyword::kWhen;
    stack.current.line = 4;
    stack.new_label();
    EXPECT_EQ(stack.take_label(), 2);  // taken, not pushed
    stack.new_label();
    EXPECT_EQ(stack.jump_target, 3);
    EXPECT_EQ(stack.dump(), "3/4/1 3/4/3");
}

// Each construct is reported once by its closer, and as many entries as it
// holds go with it: two for a block, three for a switch, one for the rest.
TEST(ControlStack, CloseOutReportsEveryOpenConstructInnermostFirst) {
    ControlStack stack;
    stack.push();  // the bottom entry
    const auto open = [&stack](Keyword kind, int entries) {
        stack.current.kind = kind;
        stack.current.opened_at.line = 10 * static_cast<int>(kind);
        for (int i = 0; i < entries; ++i) {
            stack.new_label();
        }
    };
    open(Keyword::kProc, 1);
    open(Keyword::kWhen, 2);
    open(Keyword::kSwitch, 3);
    open(Keyword::kRepeat, 1);
    stack.current.kind = Keyword::kCase;
    stack.current.line = 40;
    RecordingReporter reporter;
    stack.close_out(reporter);
    EXPECT_EQ(reporter.items,
              (std::vector<std::string>{"until..", "endc...", "endw...", "endp..."}));
    // each at the line its opener stood on
    EXPECT_EQ(reporter.opened_lines, (std::vector<int>{50, 70, 30, 10}));
    EXPECT_EQ(stack.depth(), 1u);
    EXPECT_EQ(stack.current.kind, Keyword::kCase);
    EXPECT_EQ(stack.current.line, 40);
}

// A loop with a test at the top holds two entries: the second is the same
// fault, reported again for the console only. A loop entry below that was
// opened on another line is a loop of its own.
TEST(ControlStack, ALoopTestedAtTheTopIsReportedOnceAndThenAgain) {
    ControlStack stack;
    stack.push();
    const auto open_loop = [&stack](int line, bool test_at_top) {
        stack.current.kind = Keyword::kLoop;
        stack.current.opened_at.line = line;
        if (test_at_top) {
            stack.current.label = -stack.take_label();
            stack.push();
        }
        stack.new_label();
    };
    open_loop(1, true);
    open_loop(2, false);
    open_loop(3, true);
    RecordingReporter reporter;
    stack.close_out(reporter);
    EXPECT_EQ(reporter.items, (std::vector<std::string>{"endl...", "endl... again", "endl...",
                                                        "endl...", "endl... again"}));
    EXPECT_EQ(reporter.opened_lines, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(stack.depth(), 1u);
}

TEST(ControlStack, CloseOutOfAStackWithNothingOpenReportsNothing) {
    ControlStack stack;
    stack.push();
    RecordingReporter reporter;
    stack.close_out(reporter);
    EXPECT_TRUE(reporter.items.empty());
    EXPECT_EQ(stack.depth(), 1u);
}

}  // namespace
}  // namespace translator
