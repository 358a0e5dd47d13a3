/*
 * Takes the bytes that would break a translated line out of its text, token by token. Text without
 * such a byte is returned at once; otherwise LineMender splits it into tokens and copies, rewrites
 * or refuses each one according to its kind and, for a string, the tokens before it. The result,
 * its warnings and its errors gather in one MendedText, which run moves out, so a mender serves
 * for one run. A refused token keeps its bytes, so the text is fit for use only when the errors
 * are empty.
 */
#include "importer/line_breaking_bytes.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/decimal.h"
#include "common/fold_case.h"
#include "importer/kirn_guards.h"
#include "importer/statement_words.h"

namespace importer {
namespace {

// The keywords after which an expression begins: the items of PRINT and
// its kin, a condition, an operand of a logical operator.
constexpr std::array<std::string_view, 13> kExpressionKeywords = {
    "print", "?",  "lprint", "write", "using", "if", "while",
    "and",   "or", "xor",    "eqv",   "imp",   "not"};

// The symbols after which an expression begins.
constexpr std::string_view kExpressionSymbols = "=+(,;<>";

bool holds_breaking_byte(std::string_view text) {
    return std::any_of(text.begin(), text.end(), breaks_translated_line);
}

// The cast keeps a byte above 127 from turning negative, which would index outside the digits.
// Byte 13 gives 13 >> 4 = 0 and 13 & 15 = 13, so "0x0D".
std::string hex_byte(char byte) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    const auto value = static_cast<unsigned char>(byte);
    return std::string("0x") + kDigits[value >> 4] + kDigits[value & 15];
}

// Meant for bytes that breaks_translated_line accepts: whatever is not 26 is said to end a line.
std::string what_the_byte_does(char byte) {
    return byte == 26 ? "which ends kirn's text" : "which ends a line";
}

class LineMender {
  public:
    LineMender(std::string_view text, const common::Dialect& dialect)
        : text_(text), tokens_(read_tokens(text, dialect)) {}

    MendedText run() {
        for (std::size_t index = 0; index < tokens_.size(); ++index) {
            const Token& token = tokens_[index];
            // The output is built from the tokens alone, so they must cover the line without gaps,
            // blanks included.
            const std::string_view piece = token.text_in(text_);
            if (!holds_breaking_byte(piece)) {
                mended_.text += piece;
            } else if (token.kind == TokenKind::kComment) {
                drop_from_comment(piece);
            } else if (token.kind == TokenKind::kString && takes_expression(index)) {
                join_with_chr(piece);
            } else {
                refuse(token, piece);
            }
        }
        return std::move(mended_);
    }

  private:
    // Empty for a token of another kind, so that a name or string spelled like a keyword matches
    // none of the words compared with it.
    std::string_view keyword_text(std::size_t index) const {
        return tokens_[index].kind == TokenKind::kKeyword ? tokens_[index].text_in(text_)
                                                          : std::string_view();
    }

    // The first keyword of the statement that holds the token.
    std::string first_keyword_of_statement(std::size_t index) const {
        // Walking backwards, each keyword found replaces the one before, so the earliest is left.
        // THEN and ELSE begin a statement as a colon does: for the string in IF A THEN INPUT "X"
        // the walk stops at THEN and gives "input".
        std::string first;
        while (index > 0) {
            --index;
            const Token& token = tokens_[index];
            const std::string word = common::fold_case(keyword_text(index));
            if (token.kind == TokenKind::kColon || word == "then" || word == "else") {
                break;
            }
            if (token.kind == TokenKind::kKeyword) {
                first = word;
            }
        }
        return first;
    }

    // Whether the string stands where any expression may: after an
    // operator, a comma, a semicolon or an opening parenthesis, or after
    // one of the keywords above; never as the prompt of INPUT, which must
    // be written out.
    bool takes_expression(std::size_t index) const {
        const std::string first = first_keyword_of_statement(index);
        // This must come before the look at the previous token: in INPUT ;"NAME" the semicolon
        // would otherwise let the prompt pass for an expression.
        if (first == "input" || first == "line") {
            return false;
        }
        const std::optional<std::size_t> before = previous_significant(tokens_, index);
        if (!before) {
            return false;
        }
        const Token& token = tokens_[*before];
        if (token.kind == TokenKind::kSymbol) {
            const std::string_view symbol = token.text_in(text_);
            // find looks for a substring, so the length test keeps a longer symbol from matching a
            // run of the list.
            return symbol.size() == 1 && kExpressionSymbols.find(symbol) != std::string_view::npos;
        }
        const std::string word = common::fold_case(keyword_text(*before));
        return std::find(kExpressionKeywords.begin(), kExpressionKeywords.end(), word) !=
               kExpressionKeywords.end();
    }

    void join_with_chr(std::string_view string) {
        // A lone quote is both first and last character, so it takes two characters for a closed
        // string. An open string loses only its first character, a closed one both ends.
        const bool closed = string.size() >= 2 && string.back() == '"';
        const std::string_view inside = string.substr(1, string.size() - (closed ? 2 : 1));
        std::vector<std::string> parts;
        std::string run;
        const auto add = [&parts](std::string part) { parts.push_back(std::move(part)); };
        for (const char c : inside) {
            if (!breaks_translated_line(c)) {
                run += c;
                continue;
            }
            // Skipping an empty run avoids joining "" between neighbouring bytes: A, CR, LF, B
            // becomes ("A"+CHR$(13)+CHR$(10)+"B").
            if (!run.empty()) {
                add('"' + run + '"');
                run.clear();
            }
            std::string chr = "CHR$(";
            common::append_decimal(chr, static_cast<unsigned char>(c));
            add(chr + ")");
        }
        if (!run.empty()) {
            add('"' + run + '"');
        }
        // The string holds at least one breaking byte, so parts is not empty and a single part can
        // only be a CHR$.
        if (parts.size() == 1) {
            mended_.text += parts.front();  // CHR$ alone needs no parentheses
            return;
        }
        // The parentheses keep the joined value one operand for what stands around it. A length of
        // 1 means only "(" is written, so the first part gets no plus.
        std::string joined = "(";
        for (const std::string& part : parts) {
            joined += (joined.size() > 1 ? "+" : "") + part;
        }
        mended_.text += joined + ")";
    }

    void drop_from_comment(std::string_view comment) {
        for (const char c : comment) {
            if (!breaks_translated_line(c)) {
                mended_.text += c;
                continue;
            }
            // One warning for each byte dropped, so CR LF in a comment gives two.
            mended_.warnings.push_back({"comment-byte", {hex_byte(c), what_the_byte_does(c)}});
        }
    }

    void refuse(const Token& token, std::string_view piece) {
        // run calls this only for a piece with a breaking byte, so find_if finds one. The error
        // names the first; others in the same token add no error.
        const char byte = *std::find_if(piece.begin(), piece.end(), breaks_translated_line);
        const std::string where = token.kind == TokenKind::kData ? "a DATA item"
                                  : token.kind == TokenKind::kString
                                      ? "a string where no expression can stand"
                                      : "the line";
        mended_.errors.push_back(
            {"line-breaking-byte", {where, hex_byte(byte), what_the_byte_does(byte)}});
        mended_.text += piece;
    }

    std::string_view text_;
    std::vector<Token> tokens_;
    MendedText mended_;
};

}  // namespace

MendedText mend_line_breaking_bytes(std::string_view text, const common::Dialect& dialect) {
    if (!holds_breaking_byte(text)) {
        return {std::string(text), {}, {}};
    }
    return LineMender(text, dialect).run();
}

}  // namespace importer
