#include "translator/pass_one.h"

#include <algorithm>
#include <cctype>

#include "common/fold_case.h"
#include "translator/keyword_table.h"
#include "translator/line_preparation.h"
#include "translator/statement_text.h"

namespace translator {
namespace {

// Lines this short are dropped without a trace: not numbered, not listed.
constexpr std::size_t kShortestHandledLine = 3;

std::string role_text(common::FileRole role) {
    switch (role) {
        case common::FileRole::kListing:
            return "THE ERROR LISTING";
        case common::FileRole::kOutput:
            return "THE OUTPUT FILE";
        case common::FileRole::kMap:
            return "THE MAP";
        case common::FileRole::kDependencies:
            return "THE DEPENDENCY RULE";
    }
    return {};
}

}  // namespace

PassOne::PassOne(const PassOneSources& sources, const PassOneProducts& products)
    : dialect_(sources.dialect),
      marked_comments_(sources.marked_comments),
      diagnostics_({products.listing, products.errors, products.diagnostics, places_}, stack_,
                   procedure_name_),
      emitter_(products.scratch, products.labels, diagnostics_, places_, definitions_, dialect_),
      joiner_(emitter_, places_, diagnostics_, dialect_),
      structures_(scanner_, stack_, emitter_, diagnostics_, procedure_name_),
      reader_(sources.files, sources.written, sources.input_name, places_, dialect_,
              sources.includes),
      stop_(sources.stop) {}

void PassOne::run() {
    stack_.push();  // the bottom entry
    std::string raw;
    // Both loops test the flag, so reaching the include nesting limit leaves the files still open
    // unread and skips their end-of-file steps; the two finish calls below still run.
    while (!stopped_ && reader_.open_next_queued()) {
        while (!stopped_ && reader_.any_open()) {
            stop_.check();
            if (reader_.has_line()) {
                reader_.read_line(raw);
                note_line_read(raw);
                handle_line(raw);
            } else {
                end_file();
            }
        }
    }
    emitter_.finish();
    structures_.finish();
}

void PassOne::note_line_read(const std::string& raw) {
    const common::SourceLine place = reader_.last_line_place();
    // A piece of a line longer than the dialect's longest: the reader cut it.
    const bool continues_a_piece =
        piece_was_full_ && place.file == places_.current.file && place.line == places_.current.line;
    if (continues_a_piece && warned_cut_line_ != place.line) {
        warned_cut_line_ = place.line;
        diagnostics_.warning(place, {"long-line", {dialect_.limits.longest_line}});
    }
    places_.current = place;
    piece_was_full_ = raw.size() == dialect_.limits.longest_line;
}

void PassOne::end_file() {
    if (const int mixed = reader_.top_file_first_mixed_line(); mixed > 0) {
        diagnostics_.warning({reader_.last_line_place().file, mixed}, {"mixed-line-ends"});
    }
    reader_.close_top_file();
    joiner_.end_of_file();
    structures_.close_out();
}

void PassOne::handle_line(const std::string& raw) {
    if (raw.size() < kShortestHandledLine) {
        warn_if_code(raw);
        return;
    }
    prepare_line(raw, prepared_, dialect_.comments, marked_comments_);
    if (prepared_.tab_change != TabChange::kNothing) {
        diagnostics_.warning(places_.current, tab_change_warning(prepared_.tab_change));
    }
    if (!prepared_.text.empty()) {
        handle_statement(prepared_);
    }
    ++source_line_number_;
    diagnostics_.list_line(source_line_number_, raw);
}

// The prepared text becomes the scanner's working line without a copy;
// from here on it is read from the scanner.
void PassOne::handle_statement(PreparedLine& prepared) {
    scanner_.adopt_line(prepared.text);
    scanner_.scan();
    const std::string_view first_word = scanner_.word();
    if (!first_word.empty() && first_word.back() == ':') {
        joiner_.flush_pending();
        const std::string_view name = first_word.substr(0, first_word.size() - 1);
        warn_of_label_traps(name, scanner_.rest());
        emitter_.label_comment(name);
        return;
    }
    if (const Keyword keyword = recognise_keyword(first_word); keyword != Keyword::kNoKeyword) {
        joiner_.flush_pending();
        diagnostics_.set_statement(keyword);
        structures_.dispatch(keyword, source_line_number_ + 1, places_.current);
        return;
    }
    if (!first_word.empty() && first_word.front() == '-') {
        handle_include(first_word);
        return;
    }
    if (!first_word.empty() && first_word.front() == '+') {
        joiner_.flush_pending();
        handle_include(first_word);
        return;
    }
    warn_of_statement_traps(first_word);
    joiner_.write_statement(scanner_.line(),
                            prepared.join ? LineEnd::kJoinsNext : LineEnd::kEndsStatement);
}

// A plain line that was meant as something else: a structure statement
// with a slip in its keyword ("unles x > 0"), or a macro call, which only
// wode expands. An assignment ("lop = 5") and a BASIC word are what they
// seem.
void PassOne::warn_of_statement_traps(std::string_view first_word) {
    if (first_word.size() > 1 && first_word.front() == '$') {
        diagnostics_.warning(places_.current, {"unexpanded-macro", {first_word}});
        return;
    }
    const bool letters_only =
        !first_word.empty() && std::all_of(first_word.begin(), first_word.end(), [](char c) {
            const char folded = common::fold_char(c);
            return folded >= 'a' && folded <= 'z';
        });
    if (!letters_only) {
        return;
    }
    // A stray endm, wode's end of a macro body, is wode's to warn of.
    const Keyword meant = keyword_one_edit_from(first_word);
    if (meant == Keyword::kNoKeyword || assigns() || dialect_.is_reserved(first_word) ||
        common::equals_folded(first_word, "endm")) {
        return;
    }
    diagnostics_.warning(places_.current, {"keyword-typo", {first_word, keyword_word(meant)}});
}

// Whether the statement after the first word scanned is an assignment to it.
bool PassOne::assigns() const {
    const std::string_view line = scanner_.line();
    const std::size_t after = line.find_first_not_of(' ', line.size() - scanner_.rest().size());
    return after != std::string_view::npos && line[after] == '=';
}

// Lines this short are dropped, which is what separator lines such as "--"
// are for; one that holds a letter, a digit or "?" was meant as code.
void PassOne::warn_if_code(const std::string& raw) {
    const bool code = std::any_of(raw.begin(), raw.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) != 0 || c == '?';
    });
    if (code && raw.front() != dialect_.comments.apostrophe) {
        diagnostics_.warning(places_.current, {"short-line", {raw}});
    }
}

// A label line keeps only its label; a label named like a BASIC keyword is
// most likely a statement followed by a colon ("CLS:", "PRINT: PRINT x").
// A comment after the label ("skip:  ' draw the board") loses nothing.
void PassOne::warn_of_label_traps(std::string_view name, std::string_view rest) {
    if (dialect_.is_keyword(name)) {
        diagnostics_.warning(places_.current, {"keyword-label", {name}});
    }
    if (!rest.empty() && comment_start(rest, dialect_.comments) != rest.find_first_not_of(' ')) {
        diagnostics_.warning(places_.current, {"text-after-label", {name, rest}});
    }
}

void PassOne::handle_include(std::string_view first_word) {
    std::string include_name;
    std::optional<common::FileRole> role;
    switch (reader_.include(first_word, include_name, role)) {
        case SourceReader::IncludeOutcome::kIncluded:
            break;
        case SourceReader::IncludeOutcome::kAbsent:
            diagnostics_.missing("include " + include_name);
            break;
        case SourceReader::IncludeOutcome::kWrittenByRun:
            diagnostics_.report({"include-is-written", {include_name, role_text(*role)}});
            break;
        case SourceReader::IncludeOutcome::kTooDeep:
            diagnostics_.report(
                {"includes-too-deep", {dialect_.limits.most_open_files, include_name}});
            stopped_ = true;
            break;
    }
}

}  // namespace translator
