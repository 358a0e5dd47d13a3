/*
 * Cuts a program line into tokens that record a kind, a start and a length instead of the text, so
 * they can be read only beside the line they came from. Each step looks at the character under the
 * cursor, finds where the token ends and adds it, which moves the cursor there. The tokens
 * therefore follow one another without gaps, blanks included, and rewriting can address them by
 * index. The helpers at the end answer common questions about finished tokens.
 */
#include "importer/statement_words.h"

#include "common/fold_case.h"

namespace importer {
namespace {

bool is_letter(char c) {
    const char folded = common::fold_char(c);
    return folded >= 'a' && folded <= 'z';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_name_character(char c) {
    return is_letter(c) || is_digit(c) || c == '.';
}

bool is_type_character(char c) {
    return c == '$' || c == '%' || c == '!' || c == '#';
}

// Reads the line once, left to right, one token per step.
class Tokenizer {
  public:
    Tokenizer(std::string_view text, const common::Dialect& dialect)
        : text_(text), dialect_(dialect) {}

    // Good for one call: the tokens are moved out and the cursor stays at the end of the text.
    std::vector<Token> run() {
        while (at_ < text_.size()) {
            step();
        }
        return std::move(tokens_);
    }

  private:
    // Past the end this gives a NUL, which is neither digit nor letter, so callers can look ahead
    // without checking the length.
    char peek(std::size_t offset = 0) const {
        return at_ + offset < text_.size() ? text_[at_ + offset] : '\0';
    }

    // The end is a position in the line, one past the token's last character, not a length. Every
    // token must go through here, since this alone advances the cursor.
    void add(TokenKind kind, std::size_t end) {
        tokens_.push_back({kind, at_, end - at_});
        at_ = end;
    }

    void step() {
        const char c = peek();
        if (c == ' ' || c == '\t') {
            std::size_t end = at_;
            while (end < text_.size() && (text_[end] == ' ' || text_[end] == '\t')) {
                ++end;
            }
            add(TokenKind::kBlank, end);
        } else if (c == '"') {
            const std::size_t closing = text_.find('"', at_ + 1);
            // A string without a closing quote runs to the end of the line; is_open_string
            // recognises it later.
            add(TokenKind::kString, closing == std::string_view::npos ? text_.size() : closing + 1);
        } else if (c == ':') {
            add(TokenKind::kColon, at_ + 1);
        } else if (c == dialect_.comments.apostrophe) {
            add(TokenKind::kComment, text_.size());
        } else if (is_digit(c) || (c == '.' && is_digit(peek(1)))) {
            // A point begins a number only before a digit: ".5" is one number, a lone "." a
            // symbol.
            add(TokenKind::kNumber, decimal_end());
        } else if (c == '&') {
            // In "&8" the 8 is no octal digit, so "&" becomes a symbol and 8 a number of its own.
            add(based_end() > at_ + 1 ? TokenKind::kNumber : TokenKind::kSymbol, based_end());
        } else if (is_letter(c)) {
            word();
        } else if (c == '?') {
            // "?" is short for PRINT but keeps its own text, so is_keyword does not match it to
            // "print".
            add(TokenKind::kKeyword, at_ + 1);
        } else {
            add(TokenKind::kSymbol, at_ + 1);
        }
    }

    // Digits with one point, an exponent (E or D, then digits, perhaps
    // signed) and a type character. An E not followed by a digit is no
    // exponent: "1ELSE" is 1 ELSE.
    std::size_t decimal_end() const {
        std::size_t end = at_;
        bool point = false;
        // A second point ends the number: "1.2.3" reads as 1.2 and then .3.
        while (end < text_.size() && (is_digit(text_[end]) || (text_[end] == '.' && !point))) {
            point = point || text_[end] == '.';
            ++end;
        }
        if (end < text_.size()) {
            const char e = common::fold_char(text_[end]);
            std::size_t digits = end + 1;
            if (digits < text_.size() && (text_[digits] == '+' || text_[digits] == '-')) {
                ++digits;
            }
            // The end moves only once a digit is seen after the E or D and its sign. "1E+5" is
            // taken whole; in "1ELSE" an L follows, so the number stays "1".
            if ((e == 'e' || e == 'd') && digits < text_.size() && is_digit(text_[digits])) {
                end = digits;
                while (end < text_.size() && is_digit(text_[end])) {
                    ++end;
                }
            }
        }
        if (end < text_.size() && (text_[end] == '%' || text_[end] == '!' || text_[end] == '#')) {
            ++end;
        }
        return end;
    }

    // &H1F, &O17, &17; a lone "&" is a symbol.
    std::size_t based_end() const {
        std::size_t end = at_ + 1;
        const char base = common::fold_char(peek(1));
        const bool hex = base == 'h';
        if (hex || base == 'o') {
            ++end;
        }
        const auto takes = [hex](char c) {
            const char folded = common::fold_char(c);
            return hex ? (is_digit(c) || (folded >= 'a' && folded <= 'f')) : (c >= '0' && c <= '7');
        };
        while (end < text_.size() && takes(text_[end])) {
            ++end;
        }
        return end;
    }

    // Takes the longest run of letters, digits and points and looks it up whole, so a keyword at
    // the front of a longer name is not split off; FN is the exception.
    void word() {
        std::size_t end = at_;
        while (end < text_.size() && is_name_character(text_[end])) {
            ++end;
        }
        const std::string_view run = text_.substr(at_, end - at_);
        // The spelling with "$" is tried first, or INPUT$ would be read as INPUT with a "$" left
        // over.
        if (end < text_.size() && text_[end] == '$' &&
            dialect_.is_reserved(text_.substr(at_, end + 1 - at_))) {
            add(TokenKind::kKeyword, end + 1);
            return;
        }
        if (dialect_.is_reserved(run)) {
            keyword(end);
            return;
        }
        // FNA becomes the keyword FN and the name A. Adding FN moves the cursor, while end still
        // marks the end of the whole run.
        if (run.size() > 2 && common::equals_folded(run.substr(0, 2), "fn")) {
            add(TokenKind::kKeyword, at_ + 2);
        }
        if (end < text_.size() && is_type_character(text_[end])) {
            ++end;
        }
        add(TokenKind::kName, end);
    }

    // REM takes the rest of the line; DATA the rest of its statement.
    void keyword(std::size_t end) {
        const std::string_view word = text_.substr(at_, end - at_);
        // The comment token includes the word REM itself, and colons after it separate nothing.
        if (common::equals_folded(word, dialect_.comments.remark)) {
            add(TokenKind::kComment, text_.size());
            return;
        }
        add(TokenKind::kKeyword, end);
        if (common::equals_folded(word, "data")) {
            std::size_t items_end = at_;
            bool quoted = false;
            // A colon inside quotes belongs to the item: in DATA "a:b",c:PRINT the items end
            // before the second colon. The blank after DATA is part of the items token.
            while (items_end < text_.size() && (quoted || text_[items_end] != ':')) {
                quoted = quoted != (text_[items_end] == '"');
                ++items_end;
            }
            // A DATA with nothing after it gets no items token.
            if (items_end > at_) {
                add(TokenKind::kData, items_end);
            }
        }
    }

    std::string_view text_;
    const common::Dialect& dialect_;
    std::size_t at_ = 0;
    std::vector<Token> tokens_;
};

}  // namespace

std::vector<Token> read_tokens(std::string_view text, const common::Dialect& dialect) {
    return Tokenizer(text, dialect).run();
}

bool is_keyword(const Token& token, std::string_view line, std::string_view lower) {
    return token.kind == TokenKind::kKeyword && common::equals_folded(token.text_in(line), lower);
}

// The length test is for a lone quote at the end of a line, which would otherwise count as its own
// closing quote.
bool is_open_string(const Token& token, std::string_view line) {
    return token.kind == TokenKind::kString &&
           (token.length < 2 || line[token.start + token.length - 1] != '"');
}

// Looks strictly before the index and passes over blanks only; a colon is returned like any other
// token, so callers must check for it where the statement's start matters.
std::optional<std::size_t> previous_significant(const std::vector<Token>& tokens,
                                                std::size_t index) {
    while (index > 0) {
        --index;
        if (tokens[index].kind != TokenKind::kBlank) {
            return index;
        }
    }
    return std::nullopt;
}

}  // namespace importer
