// Pass two's shortcut for the jumps that pass one writes must give exactly
// what the word-by-word examination gives, on every line it takes.
#include "translator/generated_jump.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/console.h"
#include "translator/pass_two.h"

namespace translator {
namespace {

// Scratch line 12 through the shortcut and through the examination.
class BothWays {
  public:
    explicit BothWays(Numbering numbering)
        : labels_(numbering),
          console_(in_, out_, common::LineEndEcho::kByTerminal),
          pass_(console_, labels_, errors_, numbering) {
        labels_.add("@1", 30);
        labels_.add("@2", 4);
        labels_.add("@12", 12);
        labels_.add("ON", 7);
        labels_.sort();
        numbered_ = numbering == Numbering::kEveryLine || labels_.is_target(12);
    }

    // The line the shortcut writes, or nothing where it leaves the line to
    // the examination.
    std::optional<std::string> shortcut(const std::string& text) const {
        const std::optional<std::size_t> at = generated_jump_reference(text);
        if (!at) {
            return std::nullopt;
        }
        const std::optional<int> target = labels_.find(std::string_view(text).substr(*at));
        if (!target) {
            return std::nullopt;
        }
        return std::string(numbered_ ? "12" : "  ") + " " + text.substr(0, *at) +
               std::to_string(*target) + " ";
    }

    std::string examined(const std::string& text) {
        std::string line = "12 " + text;
        pass_.process_line(line);
        return line;
    }

  private:
    LabelTable labels_;
    std::istringstream in_;
    std::ostringstream out_;
    common::Console console_;
    ErrorCount errors_;
    PassTwo pass_;
    bool numbered_ = true;
};

TEST(GeneratedJump, TakesTheJumpsThatPassOneWrites) {
    BothWays both(Numbering::kEveryLine);
    for (const std::string text : {"GOTO @2", "IF NOT(x > 1) GOTO @2", "IF(K%<>33) GOTO @1",
                                   "IF NOT( A, B = C : D) GOTO @12", "IF() GOTO @2",
                                   "IF NOT(ON) GOTO @2", "IF(X GOTO Y) GOTO @1"}) {
        const std::optional<std::string> shortcut = both.shortcut(text);
        ASSERT_TRUE(shortcut.has_value()) << text;
        EXPECT_EQ(*shortcut, both.examined(text)) << text;
    }
}

// Parentheses, quotes and code 7 in the condition can end its word early or
// carry it past the jump; other forms are not the emitter's.
TEST(GeneratedJump, LeavesEveryOtherLineToTheExamination) {
    for (const std::string text :
         {"IF NOT(A(1) > 2) GOTO @2", "IF(A$=\"X\") GOTO @2", "IF(A) GOTO B) GOTO @2",
          "IF NOT(A\x07) GOTO @2", "GOTO  @2", "GOTO @2 ", "GOTO @", "goto @2", "IF X THEN GOTO @2",
          "ON X GOTO @2", "IF(X) ON Y GOTO @2", "PRINT 1: GOTO @2", "GOTO @2A",
          "IF NOT) GOTO @2"}) {
        EXPECT_FALSE(generated_jump_reference(text).has_value()) << text;
    }
}

// Conditions made of pieces that matter to the scanner and the examination.
TEST(GeneratedJump, AgreesWithTheExaminationOnRandomConditions) {
    const std::vector<std::string> pieces = {" ",    "A",  ",",    "=",  ":",  "(",    ")", "\"",
                                             "\x07", "ON", "GOTO", "@1", "@9", "ELSE", "0", "12"};
    const std::vector<std::string> openings = {"IF NOT(", "IF(", ""};
    std::mt19937 random(12);
    int taken = 0;
    for (const Numbering numbering : {Numbering::kEveryLine, Numbering::kTargetsOnly}) {
        BothWays both(numbering);
        for (int round = 0; round < 3000; ++round) {
            std::string condition;
            const int count = static_cast<int>(random() % 6);
            for (int i = 0; i < count; ++i) {
                condition += pieces[random() % pieces.size()];
            }
            const std::string& opening = openings[random() % openings.size()];
            const std::string text = opening + condition +
                                     (opening.empty() ? "GOTO @" : ") GOTO @") +
                                     std::to_string(random() % 13);
            if (const std::optional<std::string> shortcut = both.shortcut(text)) {
                ++taken;
                EXPECT_EQ(*shortcut, both.examined(text)) << text;
            }
        }
    }
    EXPECT_GT(taken, 300);
}

}  // namespace
}  // namespace translator
