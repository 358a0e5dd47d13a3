#include "preprocessor/line_warnings.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/diagnostic_engine.h"
#include "macro_processor_fixture.h"
#include "preprocessor/handled_place.h"
#include "preprocessor/macro_table.h"

namespace preprocessor {
namespace {

// The reader cuts a line at 255 characters. A cut line that acts, or whose
// later piece acts, is an error: the program would not be the one written.
// A line that is only written is cut all the same, with a warning only.
TEST(LineWarnings, ACutLineThatActsIsAnError) {
    const std::string pad(300, 'x');
    const std::string blanks(300, ' ');
    const std::string definitions = "macro pick\r\nPRINT [1]\r\nendm\r\n";
    struct {
        const char* what;
        std::string lines;
        const char* console;
    } const cases[] = {
        {"a plain line", "PRINT \"" + pad + "\"", ""},
        {"a comment", "' " + pad, ""},
        {"a call of exactly the longest line", "$pick " + std::string(249, 'x'), ""},
        {"a call", "$pick " + pad, "ERR# 1 (LINE ($pick) LONGER THAN 255 CHARACTERS.)\n"},
        {"a continuation line of a call", "$pick 1, \\\\\r\n" + pad + ", 2",
         "ERR# 1 (LINE ($pick) LONGER THAN 255 CHARACTERS.)\n"},
        {"a plain line whose rest is a call", "PRINT " + std::string(249, 'x') + "$pick 1",
         "ERR# 1 (LINE ($pick) LONGER THAN 255 CHARACTERS.)\n"},
        {"a directive", "$if a = " + pad + "\r\n$end",
         "ERR# 1 (LINE ($if) LONGER THAN 255 CHARACTERS.)\n"},
        {"a macro line", "macro m" + blanks + "x\r\nendm",
         "ERR# 1 (LINE (macro) LONGER THAN 255 CHARACTERS.)\n"},
        {"a call in a body", "macro m\r\n$pick " + pad + "\r\nendm",
         "ERR# 1 (LINE ($pick) LONGER THAN 255 CHARACTERS.)\n"},
        {"an endm", "macro m\r\nendm" + blanks + "x",
         "ERR# 1 (LINE (endm) LONGER THAN 255 CHARACTERS.)\n"},
        {"a plain line in a body", "macro m\r\nPRINT " + pad + "\r\nendm", ""},
        {"a call of three pieces, one error", "$pick " + pad + pad,
         "ERR# 1 (LINE ($pick) LONGER THAN 255 CHARACTERS.)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(process(definitions + c.lines + "\r\n").console, c.console);
    }
}

// The warnings of the lines reported through an engine, each at the place
// set before it.
class WarningsAtPlaces : public ::testing::Test, private ErrorPlaces {
  protected:
    WarningsAtPlaces() { errors_.attach(engine_, *this); }

    common::SourceLocation where() const override { return place_.location(); }
    std::vector<common::Note> expansion_chain() const override { return {}; }

    std::ostringstream standard_error_;
    common::DiagnosticEngine engine_{standard_error_};
    ErrorReporter errors_;
    HandledPlace place_{"A.M"};
    common::SourceTextReader reader_{common::string_source("")};
    LineWarnings warnings_{errors_, place_, reader_};
};

// A body line is met at every call of its macro: its warning of each kind
// comes once, wherever the warning is asked for again.
TEST_F(WarningsAtPlaces, EachPlaceIsWarnedOnceForEachKind) {
    for (int expansion = 0; expansion < 2; ++expansion) {
        place_.set({0, 3});
        warnings_.start_call();
        warnings_.warn_if_unbalanced("MID$(a$");
        warnings_.warn_if_unbalanced("2)");  // once a call, too
        warnings_.warn_of_unused_arguments("m", 1, 2, {0, 3});
        place_.set({0, 4});
        warnings_.warn_of_unused_arguments("m", 1, 2, {0, 3});  // where the call stands
        warnings_.warn_of_unused_arguments("m", 2, 2, {0, 4});  // none dropped
        warnings_.warn_of_unused_arguments("m", BodyStore::kAnyArgument, 9, {0, 4});
    }
    place_.set({0, 5});
    warnings_.start_call();
    warnings_.warn_if_unbalanced("(x");
    EXPECT_EQ(standard_error_.str(),
              "A.M:3: warning: argument 'MID$(a$' has unbalanced parentheses: arguments are split "
              "at every comma, inside parentheses too\n"
              "A.M:3: warning: macro 'm' names 1 argument but is given 2: the others are dropped\n"
              "A.M:5: warning: argument '(x' has unbalanced parentheses: arguments are split at "
              "every comma, inside parentheses too\n");
    EXPECT_EQ(place_.line().line, 5);  // a warning elsewhere leaves the place as it was
}

// A line whose cut makes it act otherwise is an error, once; its written
// pieces then give no warning of their own.
TEST_F(WarningsAtPlaces, ACutLineIsAnErrorOrAWarningOnce) {
    place_.set({0, 7});
    warnings_.report_cut_line("$pick", LineRole::Kind::kMacroCall);
    warnings_.report_cut_line("x", std::nullopt);
    warnings_.report_cut_line("$pick", LineRole::Kind::kMacroCall);
    place_.set({0, 8});
    warnings_.report_cut_line("x", std::nullopt);
    warnings_.report_cut_line("x", std::nullopt);
    EXPECT_EQ(errors_.count(), 1);
    EXPECT_EQ(engine_.warning_count(), 1);
}

}  // namespace
}  // namespace preprocessor
