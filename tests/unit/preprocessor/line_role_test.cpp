#include "preprocessor/line_role.h"

#include <gtest/gtest.h>

#include <string>

namespace preprocessor {
namespace {

using Kind = LineRole::Kind;

TEST(MacroLineRoles, FirstWordDecidesInAnyLetterCase) {
    struct {
        const char* word;
        Kind kind;
        const char* name;
    } const cases[] = {
        {"$if", Kind::kIf, ""},
        {"$IF", Kind::kIf, ""},
        {"$Else", Kind::kElse, ""},
        {"$end", Kind::kEnd, ""},
        {"$$Sub", Kind::kSubroutineRequest, "Sub"},
        {"$$", Kind::kSubroutineRequest, ""},
        {"$Greet", Kind::kMacroCall, "Greet"},
        {"$ifx", Kind::kMacroCall, "ifx"},  // only the whole word is a directive
        {"$endm", Kind::kMacroCall, "endm"},
        {"$", Kind::kMacroCall, ""},
        {"MACRO", Kind::kMacroDefinition, ""},
        {"library", Kind::kLibrary, ""},
        {"EndM", Kind::kBodyEnd, ""},
        {"endmx", Kind::kWritten, ""},
        {"PRINT", Kind::kWritten, ""},
        {"", Kind::kWritten, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("word: ") + c.word);
        const LineRole role = role_of_first_word(c.word);
        EXPECT_EQ(role.kind, c.kind);
        EXPECT_EQ(role.name, c.name);
    }
}

// The body store writes such lines without dispatching them; outside a
// definition, "endm" is a line like any other.
TEST(MacroLineRoles, OnlyPlainWordsAndTheBodyEndAreOnlyWritten) {
    EXPECT_TRUE(role_of_first_word("PRINT").only_written());
    EXPECT_TRUE(role_of_first_word("endm").only_written());
    for (const char* word : {"$if", "$else", "$end", "$$s", "$m", "macro", "library"}) {
        SCOPED_TRACE(word);
        EXPECT_FALSE(role_of_first_word(word).only_written());
    }
}

// A line whose expanded first word does not begin with a character that may
// act is written without being dispatched: every word that acts must begin
// with one.
TEST(MacroLineRoles, EveryWordThatActsBeginsWithACharacterThatMayAct) {
    for (const char* word :
         {"$if", "$ELSE", "$end", "$$s", "$m", "$", "macro", "MACRO", "Library"}) {
        SCOPED_TRACE(word);
        EXPECT_FALSE(role_of_first_word(word).only_written());
        EXPECT_TRUE(may_act(word[0]));
    }
    for (const char c : {'P', 'e', 'E', '"', ',', '[', '\0', 'x'}) {
        SCOPED_TRACE(c);
        EXPECT_FALSE(may_act(c));
    }
}

}  // namespace
}  // namespace preprocessor
