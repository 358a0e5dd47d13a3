/*
 * Rewrites one statement line until kirn's own preparation and word scan read it as that
 * statement. guard_for_kirn holds the text and calls LineGuard::mend_one in rounds; a call reads
 * the line afresh, makes at most one change and tells whether it made one. The order of the tests
 * counts, since the later ones need a prepared text that is not empty and does not join the next
 * line. A call that changes nothing ends the rounds.
 */
#include "importer/kirn_guards.h"

#include "common/source_text_reader.h"
#include "importer/statement_words.h"
#include "translator/keyword_table.h"
#include "translator/line_preparation.h"
#include "translator/word_scanner.h"

namespace importer {
namespace {

constexpr std::size_t kShortestKeptLine = 3;
constexpr int kMostGuards = 8;  // each guard removes one trap, and a line has few

// The last token that is not blank, or nullptr.
const Token* last_token(const std::vector<Token>& tokens) {
    for (auto token = tokens.rbegin(); token != tokens.rend(); ++token) {
        if (token->kind != TokenKind::kBlank) {
            return &*token;
        }
    }
    return nullptr;
}

const Token* token_at(const std::vector<Token>& tokens, std::size_t offset) {
    for (const Token& token : tokens) {
        if (offset >= token.start && offset < token.start + token.length) {
            return &token;
        }
    }
    return nullptr;
}

std::size_t leading_blanks(const std::string& line) {
    std::size_t count = 0;
    while (count < line.size() && (line[count] == ' ' || line[count] == '\t')) {
        ++count;
    }
    return count;
}

// One trap found and mended per call; false once kirn reads the line as
// it stands.
class LineGuard {
  public:
    // Both arguments are kept as references, so they must outlive the guard, and a mend shows at
    // once in the caller's string.
    LineGuard(std::string& line, const common::Dialect& dialect) : line_(line), dialect_(dialect) {}

    bool mend_one() {
        // Read again on each call, as the mend before may have moved the tokens that token_at and
        // first_significant look through.
        tokens_ = read_tokens(line_, dialect_);
        const Token* last = last_token(tokens_);
        const bool open_string_at_end = last != nullptr && is_open_string(*last, line_);
        // An open string at the end means there is at least one token, so the line is not empty
        // and back() is valid.
        if (open_string_at_end &&
            (line_.back() == ' ' || line_.back() == '\t' || line_.back() == '|')) {
            line_ += '"';
            return true;
        }
        translator::prepare_line(line_, prepared_, dialect_.comments);
        if (prepared_.text.empty()) {
            // Tokens but no prepared text: kirn took a statement for a comment, as with REMARK=5.
            // A line of blanks has no last token and is left alone.
            if (last != nullptr && first_significant().kind != TokenKind::kComment) {
                put_before_statement();
                return true;
            }
            return false;  // a whole comment line, which kirn leaves out
        }
        if (prepared_.join) {
            line_ += ':';
            return true;
        }
        scanner_.set_line(prepared_.text);
        scanner_.scan();
        const std::string_view first_word = scanner_.word();
        if (!first_word.empty() && first_word.back() == ':') {
            mend_label_colon(first_word.size() - 1);
            return true;
        }
        if (translator::recognise_keyword(first_word) != translator::Keyword::kNoKeyword) {
            put_before_statement();
            return true;
        }
        if (!first_word.empty() && (first_word.front() == '+' || first_word.front() == '-')) {
            line_.insert(leading_blanks(line_), 1, ':');
            return true;
        }
        // Blanks in front leave the statement unchanged: "A" has one character and gets two.
        if (line_.size() < kShortestKeptLine) {
            line_.insert(0, kShortestKeptLine - line_.size(), ' ');
            return true;
        }
        return false;
    }

  private:
    const Token& first_significant() const {
        for (const Token& token : tokens_) {
            if (token.kind != TokenKind::kBlank) {
                return token;
            }
        }
        return tokens_.front();
    }

    // LET before an assignment, an empty statement before anything else.
    void put_before_statement() {
        // In "LOOP =5" start is 0, word_end 4 and after 5, where "=" stands, so LET goes in at 0.
        // With nothing or another character there, the colon is used.
        const std::size_t start = leading_blanks(line_);
        const std::size_t word_end = line_.find_first_of(" \t=", start);
        const std::size_t after = word_end == std::string::npos
                                      ? std::string::npos
                                      : line_.find_first_not_of(" \t", word_end);
        const bool assignment = after != std::string::npos && line_[after] == '=';
        line_.insert(start, assignment ? "LET " : ":");
    }

    // The colon at this offset of the prepared text ends kirn's first word.
    void mend_label_colon(std::size_t offset) {
        // The offset is taken to count from the first character that is not blank: in "  CLS:
        // PRINT" the word "CLS:" gives 3, so the blank goes in at 2 + 3 = 5. Within an open string
        // a blank would change the value, so the quote is closed instead.
        const std::size_t at = leading_blanks(line_) + offset;
        const Token* token = token_at(tokens_, at);
        if (token != nullptr && is_open_string(*token, line_)) {
            line_ += '"';
        } else {
            line_.insert(at, 1, ' ');
        }
    }

    std::string& line_;
    const common::Dialect& dialect_;
    std::vector<Token> tokens_;
    translator::PreparedLine prepared_;
    translator::WordScanner scanner_;
};

}  // namespace

bool breaks_translated_line(char byte) {
    return byte == '\r' || byte == '\n' || byte == 26;
}

std::optional<std::string> guard_for_kirn(std::string line, const common::Dialect& dialect) {
    LineGuard guard(line, dialect);
    for (int round = 0; round < kMostGuards; ++round) {
        // Tested before each round, so that the growth from earlier mends counts. A line still
        // changed in the last round gives nothing, as no further call has confirmed it.
        if (line.size() > dialect.limits.longest_line) {
            return std::nullopt;
        }
        if (!guard.mend_one()) {
            return line;
        }
    }
    return std::nullopt;
}

}  // namespace importer
