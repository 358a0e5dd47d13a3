/*
 * Finds the line numbers that a line's statements refer to, and warns of uses that labels cannot
 * replace. ReferenceFinder walks the tokens once from left to right; examine picks a handler by
 * keyword, and the handler looks ahead for its number. Two fields carry the state: at_, which
 * refer moves to the number it has recorded, and on_, which remembers from ON to its GOTO or GOSUB
 * whether a list or an event trap is open. References therefore come out in rising token order,
 * which rewrite_line needs. Their token indices hold for the vector passed in.
 */
#include "importer/line_references.h"

#include <array>

#include "common/fold_case.h"

namespace importer {
namespace {

// The statements whose line numbers name lines of the program as it is
// being edited, not jump targets.
constexpr std::array<std::string_view, 8> kLineNumberCommands = {
    "list", "llist", "delete", "edit", "renum", "auto", "merge", "chain"};

// The words after ON that make it an event trap, whose GOSUB 0 (or, for
// ERROR, GOTO 0) switches the trap off.
constexpr std::array<std::string_view, 7> kTrapWords = {"error", "key",  "timer", "com",
                                                        "pen",   "play", "strig"};

// Strict on purpose: a number token such as 1.5 is no line number. Empty text counts as none too.
bool is_digits(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// The number the digits write, or past_last_line for any larger one.
long line_number_of(std::string_view digits, long past_last_line) {
    // Stopping at the limit keeps long digit strings from overflowing. With past_last_line 1000,
    // "12345" goes 1, 12, 123, 1234 and gives 1000. The text must be digits only, as is_digits
    // tests.
    long number = 0;
    for (char c : digits) {
        number = number * 10 + (c - '0');
        if (number >= past_last_line) {
            return past_last_line;
        }
    }
    return number;
}

bool is_relation(std::string_view text) {
    return text == "=" || text == "<" || text == ">";
}

// Walks the tokens of one line, statement by statement.
class ReferenceFinder {
  public:
    ReferenceFinder(std::string_view text, const std::vector<Token>& tokens,
                    long highest_line_number)
        : text_(text), tokens_(tokens), past_last_line_(highest_line_number + 1) {}

    LineReferences run() {
        // The index is a field because the handlers move it: after a jump the walk goes on behind
        // the last number recorded.
        for (at_ = 0; at_ < tokens_.size(); ++at_) {
            examine(at_);
        }
        return std::move(found_);
    }

  private:
    enum class OnStatement { kNone, kList, kTrap };

    std::string_view text(std::size_t index) const { return tokens_[index].text_in(text_); }
    // An index past the end is allowed and gives false, so the results of next and previous can be
    // passed in untested.
    bool keyword(std::size_t index, std::string_view lower) const {
        return index < tokens_.size() && is_keyword(tokens_[index], text_, lower);
    }

    // The next token after index that is not blank; tokens_.size() at the end.
    std::size_t next(std::size_t index) const {
        ++index;
        while (index < tokens_.size() && tokens_[index].kind == TokenKind::kBlank) {
            ++index;
        }
        return index;
    }
    // Gives tokens_.size() when nothing stands before, the same sign for "none" as next, so
    // callers test both alike.
    std::size_t previous(std::size_t index) const {
        while (index > 0) {
            --index;
            if (tokens_[index].kind != TokenKind::kBlank) {
                return index;
            }
        }
        return tokens_.size();
    }

    // The end of the line counts as an end. ELSE does too, since it closes the statement before it
    // without a colon, as in IF A THEN RESTORE ELSE 20.
    bool ends_statement(std::size_t index) const {
        if (index >= tokens_.size()) {
            return true;
        }
        const TokenKind kind = tokens_[index].kind;
        return kind == TokenKind::kColon || kind == TokenKind::kComment || keyword(index, "else");
    }
    bool is_line_number(std::size_t index) const {
        return index < tokens_.size() && tokens_[index].kind == TokenKind::kNumber &&
               is_digits(text(index));
    }

    void examine(std::size_t index) {
        const Token& token = tokens_[index];
        if (token.kind == TokenKind::kColon) {
            on_ = OnStatement::kNone;
            return;
        }
        if (token.kind != TokenKind::kKeyword && token.kind != TokenKind::kName) {
            return;
        }
        const std::string folded = common::fold_case(text(index));
        if (token.kind == TokenKind::kName) {
            // GO TO and GO SUB are GOTO and GOSUB; GO alone is a name.
            const std::size_t second = next(index);
            // TO is tested as a keyword, but SUB by its text, whatever its token kind. at_ moves
            // to this second word because jump looks for the target after at_.
            if (folded == "go" && second < tokens_.size() &&
                (keyword(second, "to") || common::equals_folded(text(second), "sub"))) {
                at_ = second;
                jump("GO " + common::fold_case(text(second)));
            }
            return;
        }
        if (folded == "on") {
            const std::size_t after = next(index);
            // Only the word right after ON decides: ON KEY(1) GOSUB opens a trap, ON K GOSUB a
            // list. The state then lasts across the tokens up to the jump.
            bool trap = false;
            for (std::string_view word : kTrapWords) {
                trap = trap || keyword(after, word);
            }
            on_ = trap ? OnStatement::kTrap : OnStatement::kList;
        } else if (folded == "goto" || folded == "gosub") {
            jump(folded);
        } else if (folded == "then" || folded == "else") {
            on_ = OnStatement::kNone;
            // A number here is a jump without GOTO. Anything else is a statement, which the walk
            // examines next, so there is no warning.
            if (is_line_number(next(index))) {
                refer(next(index));
            }
        } else if (folded == "restore" || folded == "return" || folded == "resume") {
            optional_target(index, folded);
        } else if (folded == "run") {
            // RUN alone or with a file name is an ordinary use, so what is not a line number
            // passes without a warning.
            if (is_line_number(next(index))) {
                refer(next(index));
            }
        } else if (folded == "erl") {
            erl_comparison(index);
        } else {
            line_number_command(index, folded);
        }
    }

    // GOTO or GOSUB at at_: one target, or a list in ON ... GOTO.
    void jump(const std::string& word) {
        const std::size_t target = next(at_);
        // Saved and cleared before the branches, so that no way out leaves the ON open for a later
        // GOTO in the line.
        const OnStatement on = on_;
        on_ = OnStatement::kNone;
        if (on == OnStatement::kList) {
            on_list(target, word);
            return;
        }
        if (!is_line_number(target)) {
            computed(target, word);
            return;
        }
        if (on == OnStatement::kTrap && line_number_of(text(target), past_last_line_) == 0) {
            return;  // the trap is switched off
        }
        refer(target);
    }

    // A comma where a number is due is an empty entry and is stepped over: 10,,30 records 10 and
    // 30. A last comma with nothing after it, or a second number without a comma, ends in a
    // computed-jump warning.
    void on_list(std::size_t index, const std::string& word) {
        for (;;) {
            if (is_line_number(index)) {
                refer(index);
                index = next(index);
            } else if (!(index < tokens_.size() && text(index) == ",")) {
                computed(index, word);
                return;
            }
            if (!(index < tokens_.size() && text(index) == ",")) {
                if (!ends_statement(index)) {
                    computed(index, word);
                }
                return;
            }
            index = next(index);
        }
    }

    // RESTORE, RETURN and RESUME take a line number or nothing; RESUME
    // also NEXT, and RESUME 0 is RESUME alone.
    void optional_target(std::size_t index, const std::string& word) {
        // The end is tested first, so RETURN alone, or before a colon or a comment, gives neither
        // a reference nor a warning.
        const std::size_t target = next(index);
        if (ends_statement(target)) {
            return;
        }
        if (word == "resume" &&
            (keyword(target, "next") ||
             (is_line_number(target) && line_number_of(text(target), past_last_line_) == 0))) {
            return;
        }
        if (is_line_number(target)) {
            refer(target);
            return;
        }
        computed(target, word);
    }

    // Names only the first token of the target: GOTO A*10 gives "GOTO" and "'A'". A target past
    // the end is reported as "nothing".
    void computed(std::size_t target, const std::string& word) {
        const std::string what = target < tokens_.size() ? "'" + std::string(text(target)) + "'"
                                                         : std::string("nothing");
        std::string upper;
        for (char c : word) {
            // Only a to z are shifted, as the word may be "GO sub", with capitals and a blank in
            // it.
            upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
        found_.warnings.push_back({"computed-jump", {upper, what}});
    }

    void refer(std::size_t index) {
        found_.references.push_back({index, line_number_of(text(index), past_last_line_)});
        at_ = index;
    }

    // ERL = 470, ERL <> 470, 470 = ERL: the numbers are those of the
    // original lines, which kirn numbers anew.
    void erl_comparison(std::size_t index) {
        // Loops over the relations because <> can come as two tokens: for ERL <> 470 the walk
        // passes "<" and ">" and stops at 470. The same is done leftwards for 470 = ERL, and a
        // line number counts only with a relation between it and ERL.
        std::size_t after = next(index);
        bool related = false;
        while (after < tokens_.size() && is_relation(text(after))) {
            related = true;
            after = next(after);
        }
        std::size_t before = previous(index);
        bool related_before = false;
        while (before < tokens_.size() && is_relation(text(before))) {
            related_before = true;
            before = previous(before);
        }
        const bool compared =
            (related && is_line_number(after)) || (related_before && is_line_number(before));
        if (compared) {
            found_.warnings.push_back({"erl-comparison"});
        }
    }

    void line_number_command(std::size_t index, const std::string& word) {
        bool command = false;
        for (std::string_view name : kLineNumberCommands) {
            command = command || word == name;
        }
        if (!command) {
            return;
        }
        // One warning is enough for a command, so LIST 10-50 gives a single one. A "." counts as a
        // line number as well.
        for (std::size_t i = next(index); !ends_statement(i); i = next(i)) {
            if (tokens_[i].kind == TokenKind::kNumber || text(i) == ".") {
                std::string upper = word;
                for (char& c : upper) {
                    // Safe without a range test, since the word equals one of the commands above,
                    // all small letters.
                    c = static_cast<char>(c - 'a' + 'A');
                }
                found_.warnings.push_back({"line-number-command", {upper}});
                return;
            }
        }
    }

    std::string_view text_;
    const std::vector<Token>& tokens_;
    const long past_last_line_;  // what a larger number counts as
    std::size_t at_ = 0;
    OnStatement on_ = OnStatement::kNone;
    LineReferences found_;
};

}  // namespace

LineReferences find_line_references(std::string_view text, const std::vector<Token>& tokens,
                                    long highest_line_number) {
    return ReferenceFinder(text, tokens, highest_line_number).run();
}

}  // namespace importer
