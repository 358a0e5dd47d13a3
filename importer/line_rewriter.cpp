/*
 * Writes a line's tokens out again with labels for line numbers, replacement statements for the
 * stops, and the blanks that keep words apart. rewrite_line makes one pass over the tokens with a
 * cursor each in references and stops, so both must be in token order. BlankRule decides between
 * two original tokens, while after_reference covers what follows inserted text, whose last
 * character the rule cannot know.
 */
#include "importer/line_rewriter.h"

#include <algorithm>
#include <array>

#include "common/decimal.h"
#include "common/fold_case.h"

namespace importer {
namespace {

// The keywords that kirn reads as words of its own: those before a label
// reference, and ON, which makes the words of its list labels.
constexpr std::array<std::string_view, 9> kJumpKeywords = {
    "goto", "gosub", "then", "else", "restore", "resume", "return", "run", "on"};

bool is_jump_keyword(const Token& token, std::string_view text) {
    return std::any_of(kJumpKeywords.begin(), kJumpKeywords.end(),
                       [&](std::string_view word) { return is_keyword(token, text, word); });
}

bool is_word(const Token& token) {
    return token.kind == TokenKind::kKeyword || token.kind == TokenKind::kName ||
           token.kind == TokenKind::kNumber;
}

// Decides the blanks put between neighbouring tokens.
class BlankRule {
  public:
    BlankRule(std::string_view text, Separation separation)
        : text_(text), separation_(separation) {}

    bool between(const Token& left, const Token& right) const {
        if (left.kind == TokenKind::kBlank || right.kind == TokenKind::kBlank) {
            return false;
        }
        // A jump keyword is set off even from symbols, so ON(X) becomes ON (X); next to a colon it
        // stays as it is. This stands before the test of the separation because it holds for both
        // kinds.
        if ((is_jump_keyword(left, text_) && right.kind != TokenKind::kColon) ||
            (is_jump_keyword(right, text_) && left.kind != TokenKind::kColon)) {
            return true;
        }
        if (separation_ == Separation::kJumpsOnly) {
            return false;
        }
        // FN and the name of its function are one word to the reader.
        if (is_keyword(left, text_, "fn") && right.kind == TokenKind::kName) {
            return false;
        }
        // FORI=1TO10 becomes FOR I=1 TO 10. A string is no word, so PRINT"A" stays closed up.
        return (left.kind == TokenKind::kKeyword && is_word(right)) ||
               (right.kind == TokenKind::kKeyword && is_word(left));
    }

  private:
    std::string_view text_;
    Separation separation_;
};

}  // namespace

std::string label_name(std::string_view prefix, long number) {
    std::string name(prefix);
    common::append_decimal(name, number);
    return name;
}

std::string rewrite_line(std::string_view text, const std::vector<Token>& tokens,
                         const std::vector<LineReference>& references,
                         const std::vector<TokenReplacement>& stops, std::string_view prefix,
                         Separation separation) {
    const BlankRule rule(text, separation);
    std::string line;
    line.reserve(text.size() + 16);
    auto reference = references.begin();
    auto stop = stops.begin();
    bool after_reference = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        // Read before after_reference is set for this token. A label runs on into letters, so
        // 470ELSE must become L470 ELSE; a comma or colon ends it by itself.
        const bool blank_after_reference = after_reference && token.kind != TokenKind::kBlank &&
                                           token.kind != TokenKind::kColon &&
                                           token.text_in(text) != ",";
        if (stop != stops.end() && stop->first == i) {
            if (!line.empty() && line.back() != ' ' && line.back() != ':') {
                line += ' ';
            }
            line += stop->text;
            // Jumps to the last token replaced, and the loop goes on behind it. A reference among
            // the skipped tokens would hold its cursor there, and the later numbers would stay
            // without labels.
            i = stop->last;
            ++stop;
            after_reference = true;
            continue;
        }
        if (i > 0 && (blank_after_reference || rule.between(tokens[i - 1], token))) {
            line += ' ';
        }
        // With references to 470 and 20, IFA=1THEN470ELSE20 becomes IF A=1 THEN L470 ELSE L20, or
        // IFA=1 THEN L470 ELSE L20 with kJumpsOnly.
        after_reference = reference != references.end() && reference->token == i;
        if (after_reference) {
            line += label_name(prefix, reference->number);
            ++reference;
        } else {
            line += token.text_in(text);
        }
    }
    return line;
}

}  // namespace importer
