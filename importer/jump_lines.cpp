/*
 * Recognizes lines that consist of a single jump, and tells whether a line lets the program run on
 * or does anything at all. The recognizers drop the blanks and then match the remaining words by
 * position and number, so one extra word makes the line no match. The other two tests walk the
 * tokens as they come. Tokens hold positions into the text, so both arguments must belong to the
 * same line.
 */
#include "importer/jump_lines.h"

namespace importer {
namespace {

// The copies keep their start and length in the original text, so a stretch between two words can
// still be cut out of it with its blanks.
std::vector<Token> without_blanks(const std::vector<Token>& tokens) {
    std::vector<Token> words;
    for (const Token& token : tokens) {
        if (token.kind != TokenKind::kBlank) {
            words.push_back(token);
        }
    }
    return words;
}

// Accepts digits only, so a number such as 1E3 is refused. The limit is tested after each digit,
// which stops a long run of digits early: with a highest of 100, "120" gives 1, then 12, then
// fails at 120.
std::optional<long> line_number(const Token& token, std::string_view text, long highest) {
    if (token.kind != TokenKind::kNumber) {
        return std::nullopt;
    }
    long number = 0;
    for (char c : token.text_in(text)) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        number = number * 10 + (c - '0');
        if (number > highest) {
            return std::nullopt;
        }
    }
    return number;
}

// A condition that the IF line holds as one expression and nothing else.
bool is_plain_condition(std::string_view text, const std::vector<Token>& words, std::size_t begin,
                        std::size_t end) {
    // An IF without a condition ends here: "IF THEN GOTO 10" leaves the range from 1 to 1.
    if (begin >= end) {
        return false;
    }
    for (std::size_t i = begin; i < end; ++i) {
        const Token& token = words[i];
        if (token.kind == TokenKind::kColon || token.kind == TokenKind::kComment ||
            token.kind == TokenKind::kData || is_open_string(token, text)) {
            return false;
        }
        // Refuses a nested IF, as in "IF A THEN IF B THEN 10", whose last two words alone would
        // look like a plain jump.
        for (std::string_view word : {"if", "then", "else", "goto", "gosub"}) {
            if (is_keyword(token, text, word)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

std::optional<ConditionalJump> conditional_jump_line(std::string_view text,
                                                     const std::vector<Token>& tokens,
                                                     long highest_line_number) {
    const std::vector<Token> words = without_blanks(tokens);
    // The shortest match has four words: IF, one word of condition, THEN or GOTO, and the number.
    // This also keeps jump - 1 below within range.
    if (words.size() < 4 || !is_keyword(words.front(), text, "if")) {
        return std::nullopt;
    }
    const std::optional<long> target = line_number(words.back(), text, highest_line_number);
    if (!target) {
        return std::nullopt;
    }
    // Works from the right end. In "IF X THEN GOTO 50" jump starts at 3, the GOTO, and steps back
    // to 2, the THEN, so the condition is word 1 alone.
    std::size_t jump = words.size() - 2;
    if (is_keyword(words[jump], text, "goto") && is_keyword(words[jump - 1], text, "then")) {
        --jump;
    } else if (!is_keyword(words[jump], text, "goto") && !is_keyword(words[jump], text, "then")) {
        return std::nullopt;
    }
    if (!is_plain_condition(text, words, 1, jump)) {
        return std::nullopt;
    }
    // Cut from the text instead of joined from words, so inner blanks stay as written: "IF A = 1
    // THEN 50" gives "A = 1".
    const std::size_t begin = words[1].start;
    const std::size_t end = words[jump - 1].start + words[jump - 1].length;
    return ConditionalJump{std::string(text.substr(begin, end - begin)), *target};
}

std::optional<long> goto_line(std::string_view text, const std::vector<Token>& tokens,
                              long highest_line_number) {
    const std::vector<Token> words = without_blanks(tokens);
    if (words.size() != 2 || !is_keyword(words[0], text, "goto")) {
        return std::nullopt;
    }
    return line_number(words[1], text, highest_line_number);
}

// RETURN with a line number has two words and does not match, since it goes on somewhere other
// than after the GOSUB.
bool is_return_line(std::string_view text, const std::vector<Token>& tokens) {
    const std::vector<Token> words = without_blanks(tokens);
    return words.size() == 1 && is_keyword(words[0], text, "return");
}

bool ends_the_flow(std::string_view text, const std::vector<Token>& tokens) {
    const Token* last_start = nullptr;
    bool at_statement_start = true;
    // Only the first word of each statement is remembered, so "ON X GOTO 10" counts as ON and may
    // run on. A colon at the end starts no statement, so "GOTO 10:" still ends the flow.
    for (const Token& token : tokens) {
        if (is_keyword(token, text, "if") || is_keyword(token, text, "else")) {
            return false;
        }
        if (token.kind == TokenKind::kColon) {
            at_statement_start = true;
        } else if (token.kind == TokenKind::kComment) {
            break;
        } else if (token.kind != TokenKind::kBlank && at_statement_start) {
            at_statement_start = false;
            last_start = &token;
        }
    }
    if (last_start == nullptr) {
        return false;
    }
    for (std::string_view word : {"end", "stop", "system", "return", "goto"}) {
        if (is_keyword(*last_start, text, word)) {
            return true;
        }
    }
    return false;
}

// A comment settles the answer because anything that does something before it has already returned
// false. A line without tokens does nothing either.
bool does_nothing(const std::vector<Token>& tokens) {
    for (const Token& token : tokens) {
        if (token.kind == TokenKind::kComment) {
            return true;
        }
        if (token.kind != TokenKind::kBlank && token.kind != TokenKind::kColon) {
            return false;
        }
    }
    return true;
}

}  // namespace importer
