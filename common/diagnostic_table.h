#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/diagnostic.h"

namespace common {

// The programs that give a diagnostic. mkbas gives those of kirn and wode
// too; kMkbas marks what only mkbas gives.
enum ProgramSet : unsigned { kKirn = 1, kWode = 2, kBas2p = 4, kMkbas = 8 };

// One diagnostic any program gives. In its texts {1}, {2}, ... stand for
// the words the caller gives, in that order; the console's text may use
// others of them than standard error's. A warning's id up to a dot is the
// NAME that -Wno-NAME and -WNAME take, so two wordings of one warning are
// "tab-change" and "tab-change.data-item".
struct DiagnosticRow {
    std::string_view id;
    Severity severity;
    unsigned programs;
    std::string_view text;          // for standard error and the editor
    std::string_view console = {};  // the dialogue's words, for an error it shows
};

inline constexpr Severity kE = Severity::kError;
inline constexpr Severity kW = Severity::kWarning;
inline constexpr Severity kR = Severity::kRuntimeError;
inline constexpr Severity kN = Severity::kNote;

// Every diagnostic, one row each; each is described under its id in the
// manual page of each program that gives it. Limits reach the texts as
// words from the Dialect.
// clang-format off
inline constexpr std::array kDiagnosticTable = {
    // kirn: pass one, "ERR# n CONSOLE PROC <name> AT line" on the console
    DiagnosticRow{"needs-condition", kE, kKirn, "'{1}' needs a condition", "MISSING (condition)"},
    DiagnosticRow{"needs-operand", kE, kKirn, "'{1}' needs an operand", "MISSING (operand)"},
    DiagnosticRow{"case-needs-value", kE, kKirn, "'case' needs a value", "MISSING (operand)"},
    DiagnosticRow{"proc-needs-name", kE, kKirn, "'proc' needs a name", "MISSING (procedure name)"},
    DiagnosticRow{"include-not-found", kE, kKirn, "include file '{1}' not found", "MISSING (include {1})"},
    DiagnosticRow{"endl-needs-test", kE, kKirn, "'endl' needs 'when' or 'unless' here: its loop has no test at the top", "MISSING ({1})"},
    DiagnosticRow{"case-outside-switch", kE, kKirn, "'case' outside a 'switch'", "MISSING ({1})"},
    DiagnosticRow{"closer-without-opener", kE, kKirn, "'{1}' without an open '{2}'", "MISSING ({3})"},
    DiagnosticRow{"wrong-innermost-block", kE, kKirn, "'{1}' does not close the innermost open block, '{2}': '{3}' does", "MISSING ({4})"},
    DiagnosticRow{"wrong-innermost-block.inside", kE, kKirn, "'{1}' needs '{2}' as the innermost open block, not '{3}'", "MISSING ({4})"},
    DiagnosticRow{"never-closed", kE, kKirn, "'{1}' is never closed: '{2}' missing", "MISSING ({3})"},
    DiagnosticRow{"comment-in-condition", kE, kKirn, "a comment in a condition or case value would end the IF line before its jump: put the comment on a line of its own", "COMMENT IN A CONDITION"},
    DiagnosticRow{"too-many-lines", kE, kKirn, "the program has more than {1} lines", "TOO MANY LINES (MORE THAN {1})"},
    DiagnosticRow{"comment-in-joined-line", kE, kKirn, "a comment in a line ending in '|' would swallow the lines joined after it", "JOINED LINE WOULD CHANGE ITS MEANING"},
    DiagnosticRow{"joined-if-split", kE, kKirn, "joined statement with an IF would pass {1} characters: split here, the lines after this one would run whatever the IF decides", "JOINED LINE WOULD CHANGE ITS MEANING"},
    DiagnosticRow{"include-is-written", kE, kKirn, "cannot include '{1}': it is the error listing that this run writes", "CANNOT INCLUDE {1} ({2})"},
    DiagnosticRow{"includes-too-deep", kE, kKirn, "include files nested too deeply: more than {1} open at '{2}'", "INCLUDE FILES NESTED TOO DEEPLY ({2})"},
    // kirn: pass two, the console's words alone
    DiagnosticRow{"label-not-defined", kE, kKirn, "label '{1}' is not defined", "MISSING LABEL ({1})"},
    DiagnosticRow{"basic-line-too-long", kE, kKirn, "BASIC line {1} would be {2} characters long, and the interpreter takes at most {3}", "LINE {1} LONGER THAN {3} CHARACTERS"},
    DiagnosticRow{"line-numbers-run-out", kE, kKirn, "the line numbers run out here: this line would be BASIC line {1}, and the interpreter takes none past {2} (a smaller first number or step for --number leaves room)", "LINE NUMBER {1} PAST {2}"},
    // kirn's warnings
    DiagnosticRow{"text-after-label", kW, kKirn, "text after the label '{1}' is ignored: '{2}'"},
    DiagnosticRow{"keyword-label", kW, kKirn, "'{1}:' is read as a label, not as the statement {1}"},
    DiagnosticRow{"tab-change", kW, kKirn, "a tab in a string becomes a blank, which changes the string: write CHR$(9) where the tab must stay"},
    DiagnosticRow{"tab-change.data-item", kW, kKirn, "a tab inside a DATA item becomes a blank, which changes the text READ takes: add CHR$(9) after READ where the tab must stay"},
    DiagnosticRow{"short-line", kW, kKirn, "a line of one or two characters is dropped: '{1}' is not translated"},
    DiagnosticRow{"long-line", kW, kKirn | kWode, "line longer than {1} characters: it is read as several lines, cut every {1} characters"},
    DiagnosticRow{"joined-split", kW, kKirn, "joined statement would pass {1} characters: this line starts a new BASIC line, and the joined lines before it end one"},
    DiagnosticRow{"prog-without-pend", kW, kKirn, "'prog' without 'pend': no END is written, so the program runs on into what follows it"},
    DiagnosticRow{"number-jump", kW, kKirn, "a number after {1} jumps to whatever line gets that number, not to a label"},
    DiagnosticRow{"number-jump.run", kW, kKirn, "a number after RUN starts the program at whatever line gets that number, not at a label"},
    DiagnosticRow{"not-a-label", kW, kKirn, "'{1}' after {2} is no label: it is left as a statement"},
    DiagnosticRow{"not-a-label.run", kW, kKirn, "'{1}' after RUN is no label: it is left as a file name"},
    DiagnosticRow{"duplicate-label", kW, kKirn, "label '{1}' is defined more than once"},
    DiagnosticRow{"mixed-line-ends", kW, kKirn | kWode, "this file mixes DOS line ends (CR LF) with Unix ones (LF): an LF without a CR before it is read as part of the line, as here"},
    DiagnosticRow{"keyword-typo", kW, kKirn, "'{1}' is no structure keyword, so the line is left as BASIC: did you mean '{2}'?"},
    DiagnosticRow{"unexpanded-macro", kW, kKirn, "'{1}' is left as BASIC: kirn expands no macros, wode does (mkbas runs it on a .M source)"},
    DiagnosticRow{"old-numbers-changed", kW, kKirn, "no free number is left for the lines before this one, so lines of the imported program are numbered anew: {1} of them"},
    DiagnosticRow{"erl-number-changed", kW, kKirn, "ERL is compared with {1}, but line {1} of the imported program is BASIC line {2} now"},
    DiagnosticRow{"tron-number-changed", kW, kKirn, "TRON shows the number of each line that runs, and {1} of the imported program's lines run under new numbers"},
    // wode: "ERR# n (CONSOLE)" on the console
    DiagnosticRow{"macro-not-defined", kE, kWode, "macro '{1}' is not defined", "MACRO ({1}) NOT DEFINED."},
    DiagnosticRow{"macro-without-endm", kE, kWode, "macro '{1}' has no 'endm': its body takes the rest of the file", "MACRO ({1}) HAS NO ENDM."},
    DiagnosticRow{"macro-without-endm.call", kE, kWode, "macro '{1}' has no 'endm': its body takes the lines after the call, to the end of the file", "MACRO ({1}) HAS NO ENDM."},
    DiagnosticRow{"illegal-operator", kE, kWode, "unknown operator '{1}' in a condition: it takes =, # or <>", "ILLEGAL OPERATOR({1})"},
    DiagnosticRow{"library-not-found", kE, kWode, "library '{1}' not found", "LIBRARY ({1}) NOT FOUND!"},
    DiagnosticRow{"subroutine-not-found", kE, kWode, "subroutine '{1}' requested with '$$' is not defined", "SUBROUTINE ({1}) NOT FOUND!"},
    DiagnosticRow{"library-is-written", kE, kWode, "library '{1}' is the {2} file: it is not read", "LIBRARY ({1}) IS THE {3} FILE!"},
    DiagnosticRow{"macro-nested-too-deeply", kE, kWode, "macro '{1}' nested more than {2} deep: does it call itself?", "MACRO ({1}) NESTED TOO DEEPLY."},
    DiagnosticRow{"library-nested-too-deeply", kE, kWode, "library '{1}' nested more than {2} deep", "LIBRARY ({1}) NESTED TOO DEEPLY."},
    DiagnosticRow{"macro-expands-too-far", kE, kWode, "macro '{1}' makes more than {2} macro calls for one line", "MACRO ({1}) CALLS MORE THAN {2} MACROS FOR ONE LINE."},
    DiagnosticRow{"line-expands-too-far", kE, kWode, "one line expands into more than {1} characters", "ONE LINE EXPANDS INTO MORE THAN {1} CHARACTERS."},
    DiagnosticRow{"expansion-too-long", kE, kWode, "a line longer than {1} characters after substitution", "LINE LONGER THAN {1} CHARACTERS AFTER SUBSTITUTION."},
    DiagnosticRow{"cut-line-acts", kE, kWode, "{3}, which breaks this {4}", "LINE ({1}) LONGER THAN {2} CHARACTERS."},
    DiagnosticRow{"cut-line-acts.call", kE, kWode, "{3}, which breaks this macro call: end each line of a long call but the last with {4}", "LINE ({1}) LONGER THAN {2} CHARACTERS."},
    // wode's warnings
    DiagnosticRow{"stray-endm", kW, kWode, "'endm' outside a macro definition is taken as a plain line"},
    DiagnosticRow{"nested-definition", kW, kWode, "a 'macro' line in the body of macro '{1}' defines macro '{2}' at each call of '{1}', from the lines after the call"},
    DiagnosticRow{"unused-arguments", kW, kWode, "macro '{1}' names {2} argument{3} but is given {4}: the others are dropped"},
    DiagnosticRow{"missing-arguments", kW, kWode, "macro '{1}' names {2} argument{3} but is given {4}: those not given are empty"},
    DiagnosticRow{"unbalanced-argument", kW, kWode, "argument '{1}' has unbalanced parentheses: arguments are split at every comma, inside parentheses too"},
    // bas2p
    DiagnosticRow{"protected-program", kE, kBas2p, "a protected program (saved with ,P) cannot be listed, and so not imported: save it again without ,P first"},
    DiagnosticRow{"not-tokenized", kE, kBas2p, "not a tokenized program: {1}"},
    DiagnosticRow{"binary-byte", kE, kBas2p, "the byte {1} is no character of a program listing: is this a program at all?"},
    DiagnosticRow{"no-line-number", kE, kBas2p, "a line of a program listing starts with its line number: '{1}'"},
    DiagnosticRow{"line-number-out-of-range", kE, kBas2p, "line number {1} is out of range: they run from 0 to {2}"},
    DiagnosticRow{"empty-program", kE, kBas2p, "the program is empty: it holds no numbered line"},
    DiagnosticRow{"line-breaking-byte", kE, kBas2p, "{1} holds the byte {2}, {3} in the translation, and no CHR$ can stand for it there"},
    DiagnosticRow{"reference-lost", kE, kBas2p, "line {1} does not exist: the reference has no line to lead to, and in an ON list or after RETURN, RESUME or RUN no error stop can stand for it"},
    DiagnosticRow{"structured-line-too-long", kE, kBas2p, "the line would pass {1} characters as structured source, which kirn reads in pieces: shorten it"},
    DiagnosticRow{"comment-byte", kW, kBas2p, "the byte {1} in a comment, {2} in the translation, is left out"},
    DiagnosticRow{"computed-jump", kW, kBas2p, "{1} is followed by {2}, not a line number: the jump is not carried over to a label"},
    DiagnosticRow{"erl-comparison", kW, kBas2p, "ERL is compared with a line number, which holds only where that line keeps its old number (mkbas keeps them, kirn with --keep-numbers)"},
    DiagnosticRow{"line-number-command", kW, kBas2p, "{1} names lines by their numbers, which the imported program does not keep"},
    DiagnosticRow{"missing-line", kW, kBas2p, "line {1} does not exist: the jump is written as ERROR 8, which stops the program with \"Undefined line number\" there, as the jump would"},
    DiagnosticRow{"tab-in-literal", kW, kBas2p, "a tab in a string or DATA item becomes a blank in kirn"},
    // mkbas --run: the interpreter's errors, at the source line
    DiagnosticRow{"runtime-error", kR, kMkbas, "{1} (BASIC line {2})"},
    DiagnosticRow{"input-ran-out", kR, kMkbas, "the program asked for more input than it was given (BASIC line {1})"},
    DiagnosticRow{"program-not-run", kR, kMkbas, "the interpreter did not run the program: {1}"},
    // The notes that follow diagnostics, with the one they belong to in the pages
    DiagnosticRow{"in-expansion", kN, kWode | kMkbas, "in expansion of macro '{1}'"},
    DiagnosticRow{"in-expansion.redefined", kN, kWode, "in expansion of a macro since redefined"},
    DiagnosticRow{"macro-begins-here", kN, kWode, "macro '{1}' begins here: is its 'endm' missing?"},
    DiagnosticRow{"joined-statement-begins", kN, kKirn, "the joined statement begins here"},
    DiagnosticRow{"duplicate-label-reached", kN, kKirn, "jumps to '{1}' go to this definition"},
    DiagnosticRow{"label-meant", kN, kKirn, "did you mean '{1}'? It is defined here"},
    DiagnosticRow{"innermost-block-opens", kN, kKirn, "the '{1}' opens here"},
    DiagnosticRow{"line-renumbered", kN, kKirn, "line {1} of the imported program is BASIC line {2}"},
    DiagnosticRow{"joined-into", kN, kMkbas, "joined into {1} too"},
};
// clang-format on

// The index of the row with this id; a name the table lacks is no constant.
consteval std::size_t row_of(std::string_view id) {
    for (std::size_t row = 0; row < kDiagnosticTable.size(); ++row) {
        if (kDiagnosticTable[row].id == id) {
            return row;
        }
    }
    throw "no diagnostic of this id";
}

constexpr bool ids_are_unique() {
    for (std::size_t row = 0; row < kDiagnosticTable.size(); ++row) {
        for (std::size_t other = row + 1; other < kDiagnosticTable.size(); ++other) {
            if (kDiagnosticTable[row].id == kDiagnosticTable[other].id) {
                return false;
            }
        }
    }
    return true;
}
static_assert(ids_are_unique(), "each row of kDiagnosticTable has an id of its own");

// A row of the table, named in code by its id: a name without a row does
// not compile.
class DiagnosticId {
  public:
    template <std::size_t N>
    consteval DiagnosticId(const char (&id)[N])  // NOLINT: an id is its name
        : row_(row_of(std::string_view(id, N - 1))) {}

    // The id's row, found as the program runs (an option's word).
    static std::optional<DiagnosticId> named(std::string_view id);
    static constexpr DiagnosticId at_row(std::size_t row) { return DiagnosticId(row); }

    constexpr const DiagnosticRow& row() const { return kDiagnosticTable[row_]; }
    constexpr std::size_t index() const { return row_; }
    bool operator==(const DiagnosticId&) const = default;

  private:
    constexpr explicit DiagnosticId(std::size_t row) : row_(row) {}
    std::size_t row_;
};

// A word that fills a {n} of a row's text: a text or a number.
class MessageWord {
  public:
    MessageWord(std::string_view text) : text_(text) {}    // NOLINT: words convert
    MessageWord(const char* text) : text_(text) {}         // NOLINT
    MessageWord(const std::string& text) : text_(text) {}  // NOLINT
    template <std::integral Number>
    requires(!std::same_as<Number, char> && !std::same_as<Number, bool>) MessageWord(Number number)
        : text_(std::to_string(number)) {}  // NOLINT
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// What a diagnostic says, apart from where: its row and the words of its
// texts.
struct Message {
    Message(DiagnosticId row, std::initializer_list<MessageWord> filling = {})  // NOLINT
        : id(row), words(filling) {}
    DiagnosticId id;
    std::vector<MessageWord> words;
};

// The row's text for standard error (or a note's), and its console text
// (empty where it has none), with the words in their places.
std::string message_text(const Message& message);
std::string console_text(const Message& message);

// A text template with {1}, {2}, ... replaced by the words given.
std::string fill_text(std::string_view text, const std::vector<MessageWord>& words);

}  // namespace common
