// Pass two's shortcut for lines with a single reference must give exactly
// what the word-by-word examination gives, on every line it takes.
#include "translator/single_reference.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "collected_lines.h"
#include "translator/pass_two.h"
#include "translator/reference_examination.h"

namespace translator {
namespace {

// Scratch line 12 through pass two, which takes the shortcut where it can,
// and through the examination alone.
class BothWays {
  public:
    explicit BothWays(Numbering numbering)
        : labels_(numbering),
          pass_(labels_, errors_, numbering),
          examination_(labels_, errors_, common::gw_basic()) {
        labels_.add("@1", 30);
        labels_.add("@2", 4);
        labels_.add("@12", 12);
        labels_.add("ON", 7);
        labels_.add("ELSE", 9);
        labels_.add("done", 11);
        labels_.sort();
        numbered_ = numbering == Numbering::kEveryLine || labels_.is_target(12);
    }

    // The line pass two writes where the shortcut takes the text, or
    // nothing where it leaves the line to the examination.
    std::optional<std::string> shortcut(const std::string& text) {
        const std::optional<std::size_t> at = single_reference(text, common::gw_basic().comments);
        if (!at || !labels_.find(std::string_view(text).substr(*at))) {
            return std::nullopt;
        }
        PassOneLines scratch;
        for (int line = 1; line < 12; ++line) {
            scratch.add({}, {"REM"});
        }
        scratch.add({}, {text});
        CollectedLines written;
        pass_.run(scratch, written, never_stop_);
        return written.lines.back().text;
    }

    // The examination's line, its number blanked as pass two blanks it.
    std::string examined(const std::string& text) {
        std::string line(examination_.line("12", text));
        if (!numbered_) {
            line.replace(0, 2, "  ");
        }
        return line;
    }

  private:
    LabelTable labels_;
    common::ErrorCount errors_;
    PassTwo pass_;
    ReferenceExamination examination_;
    common::StopRequest never_stop_;
    bool numbered_ = true;
};

TEST(SingleReference, TakesJumpsAndPlainSingleReferences) {
    BothWays both(Numbering::kEveryLine);
    for (const std::string text :
         {"GOTO @2", "IF NOT(x > 1) GOTO @2", "IF(K%<>33) GOTO @1",
          "IF NOT( A, B = C : D) GOTO @12", "IF() GOTO @2", "IF NOT(ON) GOTO @2",
          "IF(X GOTO Y) GOTO @1", "GOSUB done", "RESTORE ON", "IF(A) GOTO done"}) {
        const std::optional<std::string> shortcut = both.shortcut(text);
        ASSERT_TRUE(shortcut.has_value()) << text;
        EXPECT_EQ(*shortcut, both.examined(text)) << text;
    }
}

// Parentheses, quotes and code 7 in the condition can end its word early or
// carry it past the jump, a reference of more than one word or "else" is
// read otherwise, and other forms may hold other keywords.
TEST(SingleReference, LeavesEveryOtherLineToTheExamination) {
    for (const std::string text :
         {"IF NOT(A(1) > 2) GOTO @2", "IF(A$=\"X\") GOTO @2", "IF(A) GOTO B) GOTO @2",
          "IF NOT(A\x07) GOTO @2", "GOTO  @2", "GOTO @2 ", "GOTO ", "goto @2", "GOTO A,B",
          "GOTO A:B", "GOSUB X(1)", "GOTO ELSE", "GOTO else", "RETURN X", "GOTO \"A\"",
          "IF X THEN GOTO @2", "ON X GOTO @2", "IF(X) ON Y GOTO @2", "PRINT 1: GOTO @2",
          "IF NOT) GOTO @2",
          // a comment in the condition ends the examination
          "IF NOT(X:REM Y) GOTO @2", "IF(X ' Y) GOTO @2"}) {
        EXPECT_FALSE(single_reference(text, common::gw_basic().comments).has_value()) << text;
    }
}

// Lines made of pieces that matter to the scanner and the examination.
TEST(SingleReference, AgreesWithTheExaminationOnRandomLines) {
    const std::vector<std::string> pieces = {" ",    "A",  ",",    "=",  ":",  "(",    ")", "\"",
                                             "\x07", "ON", "GOTO", "@1", "@9", "ELSE", "0", "12"};
    const std::vector<std::string> openings = {"IF NOT(", "IF(", "", "GOSUB ", "RESTORE "};
    const std::vector<std::string> references = {"@1",   "@2", "@12", "@",   "ON",  "done", "ELSE",
                                                 "else", "x",  "A,B", "A:B", "(1)", "0"};
    std::mt19937 random(12);
    int taken = 0;
    for (const Numbering numbering : {Numbering::kEveryLine, Numbering::kTargetsOnly}) {
        BothWays both(numbering);
        for (int round = 0; round < 4000; ++round) {
            std::string condition;
            const int count = static_cast<int>(random() % 6);
            for (int i = 0; i < count; ++i) {
                condition += pieces[random() % pieces.size()];
            }
            const std::string& opening = openings[random() % openings.size()];
            const std::string& reference = references[random() % references.size()];
            std::string text;
            if (opening.starts_with("IF")) {
                text = opening + condition + ") GOTO " + reference;
            } else if (opening.empty()) {
                text = condition + "GOTO " + reference;
            } else {
                text = opening + condition + reference;
            }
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
