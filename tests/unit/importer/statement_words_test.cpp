// The interpreter's reading of a line: which runs of characters are
// reserved words, names, numbers, and what is never looked into.
#include "importer/statement_words.h"

#include <gtest/gtest.h>

#include <string>

namespace importer {
namespace {

// The tokens of a text, blanks left out, each as KIND:TEXT.
std::string shown(std::string_view text) {
    std::string out;
    for (const Token& token : read_tokens(text)) {
        static constexpr const char* kKinds[] = {"blank",   "keyword", "name",  "number", "string",
                                                 "comment", "data",    "colon", "symbol"};
        if (token.kind == TokenKind::kBlank) {
            continue;
        }
        if (!out.empty()) {
            out += ' ';
        }
        out += kKinds[static_cast<int>(token.kind)];
        out += ':';
        out += token.text_in(text);
    }
    return out;
}

struct TokenCase {
    const char* text;
    const char* tokens;
};

class Tokens : public testing::TestWithParam<TokenCase> {};

TEST_P(Tokens, AreReadAsTheInterpreterReadsThem) {
    EXPECT_EQ(shown(GetParam().text), GetParam().tokens) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Tokens,
    testing::Values(
        // A reserved word counts only as a whole name: these are names.
        TokenCase{"TOTAL=5", "name:TOTAL symbol:= number:5"}, TokenCase{"GOTO100", "name:GOTO100"},
        TokenCase{"FORI=1TO9", "name:FORI symbol:= number:1 name:TO9"},
        TokenCase{"PRINTX", "name:PRINTX"},
        // A number ends where a keyword begins; an E without digits is none.
        TokenCase{"IF X=5THEN 80", "keyword:IF name:X symbol:= number:5 keyword:THEN number:80"},
        TokenCase{"PRINT 1ELSE", "keyword:PRINT number:1 keyword:ELSE"},
        TokenCase{"X=1E5+2.5D-3#", "name:X symbol:= number:1E5 symbol:+ number:2.5D-3#"},
        TokenCase{"X=&HFF+&O17+&",
                  "name:X symbol:= number:&HFF symbol:+ number:&O17 symbol:+ symbol:&"},
        // FN is split off a name; keywords take their $; names their type.
        TokenCase{"Y=FNA(2)", "name:Y symbol:= keyword:FN name:A symbol:( number:2 symbol:)"},
        TokenCase{"A$=LEFT$(B$,1)",
                  "name:A$ symbol:= keyword:LEFT$ symbol:( name:B$ symbol:, number:1 symbol:)"},
        TokenCase{"?X%", "keyword:? name:X%"},
        // Strings, comments and DATA items are single tokens.
        TokenCase{"PRINT \"GOTO 10\";", "keyword:PRINT string:\"GOTO 10\" symbol:;"},
        TokenCase{"PRINT \"OPEN", "keyword:PRINT string:\"OPEN"},
        TokenCase{"CLS:REM GOTO 10:X", "keyword:CLS colon:: comment:REM GOTO 10:X"},
        TokenCase{"REMARK=1", "name:REMARK symbol:= number:1"},
        TokenCase{"X=1 ' GOTO 10", "name:X symbol:= number:1 comment:' GOTO 10"},
        TokenCase{"DATA 10,\"A:B\",GOTO 5:GOTO 20",
                  "keyword:DATA data: 10,\"A:B\",GOTO 5 colon:: keyword:GOTO number:20"}));

}  // namespace
}  // namespace importer
