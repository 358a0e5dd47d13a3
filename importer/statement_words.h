#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "common/dialect.h"

namespace importer {

// What a piece of a program line is to the interpreter's tokenizer.
enum class TokenKind {
    kBlank,    // blanks and tabs
    kKeyword,  // a reserved word, or "?" for PRINT
    kName,     // a variable or array name with its type character
    kNumber,   // a numeric constant, line numbers among them
    kString,   // quoted text, its closing quote when there is one
    kComment,  // REM or ' and everything after it
    kData,     // the items of a DATA statement, up to its end
    kColon,    // the statement separator
    kSymbol,   // any other character: operators, parentheses, commas
};

struct Token {
    TokenKind kind = TokenKind::kSymbol;
    std::size_t start = 0;
    std::size_t length = 0;

    std::string_view text_in(std::string_view line) const { return line.substr(start, length); }
};

// The tokens of a line's text (after its line number), as the interpreter
// reads them: a name runs over letters, digits and periods, and is a
// reserved word only as a whole ("TOTAL" is a name, "GOTO100" too), with
// "FN" the one prefix that the interpreter splits off ("FNA" is FN A).
// Strings, comments and DATA items are read as single tokens and never
// looked into. The reserved words are the dialect's.
std::vector<Token> read_tokens(std::string_view text,
                               const common::Dialect& dialect = common::gw_basic());

// Whether the token is the reserved word (lower case) given.
bool is_keyword(const Token& token, std::string_view line, std::string_view lower);

// A string token without its closing quote runs to the end of the line.
bool is_open_string(const Token& token, std::string_view line);

// The nearest token before the one at index that is not blank.
std::optional<std::size_t> previous_significant(const std::vector<Token>& tokens,
                                                std::size_t index);

}  // namespace importer
