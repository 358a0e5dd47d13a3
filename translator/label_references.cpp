#include "translator/label_references.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/decimal.h"
#include "common/fold_case.h"
#include "translator/reference_filter.h"

namespace translator {

LabelReferences::LabelReferences(WordScanner& scanner, const LabelTable& labels,
                                 common::ErrorCount& errors, const common::Dialect& dialect)
    : scanner_(scanner), labels_(labels), dialect_(dialect), errors_(errors) {}

namespace {

// The words after which a label reference stands, as whole words.
constexpr std::array<std::string_view, 5> kReferenceKeywords = {"goto", "gosub", "restore",
                                                                "resume", "return"};
// The other words that examine acts on: "on", the branches, RUN and GO.
constexpr std::array<std::string_view, 5> kOtherActingWords = {"on", "then", "else", "run", "go"};

// For each byte that begins an acting word in either letter case, one bit
// for the length of each acting word it begins.
constexpr std::array<std::uint8_t, 256> make_acting_lengths() {
    std::array<std::uint8_t, 256> lengths{};
    for (const auto& words : {kReferenceKeywords, kOtherActingWords}) {
        for (std::string_view word : words) {
            const auto bit = static_cast<std::uint8_t>(1u << word.size());
            const auto lower = static_cast<unsigned char>(word.front());
            lengths[lower] |= bit;
            lengths[lower - ('a' - 'A')] |= bit;
        }
    }
    return lengths;
}

constexpr std::array<std::uint8_t, 256> kActingLengths = make_acting_lengths();
constexpr bool each_length_is_a_bit() {
    for (const auto& words : {kReferenceKeywords, kOtherActingWords}) {
        for (std::string_view word : words) {
            if (word.empty() || word.size() >= 8) {
                return false;
            }
        }
    }
    return true;
}
static_assert(each_length_is_a_bit(), "a length is one bit of a byte");

bool is_reference_keyword(std::string_view word) {
    for (std::string_view keyword : kReferenceKeywords) {
        if (common::equals_folded(word, keyword)) {
            return true;
        }
    }
    return false;
}

// The text after a word ends its statement: nothing, a colon, a comment,
// or ELSE.
bool ends_statement(std::string_view rest, const common::CommentForms& comments) {
    const std::size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return true;
    }
    const std::string_view after = rest.substr(start);
    if (after.front() == ':' || after.front() == comments.apostrophe) {
        return true;
    }
    // A plain loop: find_first_of tests each character with a call.
    std::size_t end = 0;
    while (end < after.size() && after[end] != ' ' && after[end] != ':' &&
           after[end] != comments.apostrophe) {
        ++end;
    }
    const std::string_view word = after.substr(0, end);
    return common::equals_folded(word, "else") || common::equals_folded(word, comments.remark);
}

bool reads_as_number(std::string_view word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A name as BASIC spells a numeric variable: a letter, then letters,
// digits and points.
bool reads_as_bare_name(std::string_view word) {
    const auto is_letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    return !word.empty() && is_letter(word.front()) &&
           std::all_of(word.begin(), word.end(),
                       [&](char c) { return is_letter(c) || (c >= '0' && c <= '9') || c == '.'; });
}

}  // namespace

// The interpreter ends a keyword where a quote, a parenthesis or a digit
// follows it, so PRINT"TO"R(3) and PRINT3 are statements, not names.
bool LabelReferences::reads_as_keyword(std::string_view word) const {
    const std::size_t glued = word.find_first_of("\"(0123456789");
    return dialect_.is_keyword(word.substr(0, glued));
}

bool LabelReferences::may_act_on(std::string_view word) {
    return !word.empty() && word.size() < 8 &&
           ((kActingLengths[static_cast<unsigned char>(word.front())] >> word.size()) & 1) != 0;
}

void LabelReferences::examine() {
    const std::string_view word = scanner_.word();
    if (common::equals_folded(word, "on")) {
        on_flag_ = true;
        return;
    }
    if (scanner_.colon()) {
        return;
    }
    if (common::equals_folded(word, "then") || common::equals_folded(word, "else")) {
        examine_after_branch(word);
        return;
    }
    if (common::equals_folded(word, "run")) {
        examine_after_run();
        return;
    }
    const bool resume = common::equals_folded(word, "resume");
    if (common::equals_folded(word, "go")) {
        // GO TO and GO SUB are GOTO and GOSUB to the interpreter.
        const int after_go = scanner_.position();
        scanner_.scan();
        const std::string_view second = scanner_.word();
        if (scanner_.colon() ||
            !(common::equals_folded(second, "to") || common::equals_folded(second, "sub"))) {
            scanner_.set_position(after_go);
            return;
        }
    } else if (!is_reference_keyword(word)) {
        return;
    }
    // A keyword that ends its statement (RESTORE alone, IF X THEN RETURN)
    // takes no label.
    if (ends_statement(scanner_.rest(), dialect_.comments)) {
        return;
    }
    scanner_.scan();
    const std::string_view reference = scanner_.word();
    if (common::equals_folded(reference, "else")) {
        return;
    }
    // RESUME NEXT and RESUME 0 are BASIC, unless such a label is defined.
    if (resume && (common::equals_folded(reference, "next") || reference == "0") &&
        !labels_.find(reference)) {
        return;
    }
    if (on_flag_) {
        if (!reference.empty() && reference.front() == '0') {
            return;  // ON ERROR GOTO 0 stays as it is
        }
        resolve_on_list();
        return;
    }
    resolve(Mode::kSingle);
}

// THEN name or ELSE name, where the name stands alone in its statement: a
// jump when it is a label and no BASIC keyword; a word that only looks like
// one is warned of.
void LabelReferences::examine_after_branch(std::string_view branch) {
    const int after_branch = scanner_.position();
    scanner_.scan();
    const std::string_view target = scanner_.word();
    const bool stands_alone =
        scanner_.colon() || ends_statement(scanner_.rest(), dialect_.comments);
    if (target.empty() || !stands_alone) {
        scanner_.set_position(after_branch);
        return;
    }
    // A label named by digits is a label here as after GOTO.
    if (!dialect_.is_keyword(target)) {
        if (const std::optional<int> found = labels_.find(target)) {
            resolve(Mode::kSingle, found);
            return;
        }
    }
    const std::string branch_word(branch);
    if (reads_as_number(target)) {
        warn({"number-jump", {branch_word}});
    } else if (!reads_as_keyword(target)) {
        warn({"not-a-label", {target, branch_word}}, label_meant(target));
    }
    scanner_.set_position(after_branch);
}

// RUN takes a line number or a file name. A label there is resolved as
// after GOTO; anything else stays, and a number or a bare name standing
// alone, which cannot be the file name meant (a name without "$" is no
// string), is warned of.
void LabelReferences::examine_after_run() {
    if (ends_statement(scanner_.rest(), dialect_.comments)) {
        return;
    }
    const int after_run = scanner_.position();
    scanner_.scan();
    const std::string_view target = scanner_.word();
    if (labels_.find(target)) {
        resolve(Mode::kSingle);
        return;
    }
    const bool stands_alone =
        scanner_.colon() || ends_statement(scanner_.rest(), dialect_.comments);
    if (stands_alone && reads_as_number(target)) {
        warn({"number-jump.run"});
    } else if (stands_alone && reads_as_bare_name(target) && !dialect_.is_keyword(target)) {
        warn({"not-a-label.run", {target}}, label_meant(target));
    }
    scanner_.set_position(after_run);
}

void LabelReferences::warn(const common::Message& message, const std::vector<common::Note>& notes) {
    if (engine_ != nullptr) {
        engine_->report(places_->location(origin_), message, notes);
    }
}

// An ON list ends where its statement ends: at a colon, at ELSE, or at a
// comment.
void LabelReferences::resolve_on_list() {
    const auto length = [this] { return static_cast<int>(scanner_.line().size()); };
    while (scanner_.word_start() <= length()) {
        const std::string_view word = scanner_.word();
        if (common::equals_folded(word, "else") ||
            (!word.empty() && word.front() == dialect_.comments.apostrophe)) {
            return;
        }
        const bool last = scanner_.colon();
        if (!word.empty()) {
            resolve(Mode::kOnList);
        }
        if (last) {
            return;
        }
        scanner_.scan();
    }
}

// Found: the name gives way to one blank and the line number. A single
// reference also loses the character before it and gains a blank after the
// number unless a blank or colon follows already.
void LabelReferences::resolve(Mode mode, std::optional<int> found) {
    const std::string_view reference = scanner_.word();
    if (reference.empty()) {
        return;
    }
    const std::optional<int> line_number = found ? found : labels_.find(reference);
    if (!line_number) {
        errors_.raise();
        if (engine_ != nullptr) {
            engine_->report(reference_place(reference), {"label-not-defined", {reference}},
                            label_meant(reference));
        }
        return;
    }
    // The rest runs to the end of the line, so it starts this far in.
    const std::size_t rest_start = scanner_.line().size() - scanner_.rest().size();
    const std::string_view rest = scanner_.rest();
    const int kept = scanner_.word_start() - (mode == Mode::kSingle ? 2 : 1);
    const auto from = static_cast<std::size_t>(std::max(kept, 0));
    replacement_.assign(1, ' ');
    common::append_decimal(
        replacement_, numbering_ != nullptr ? numbering_->number_at(*line_number) : *line_number);
    const int last_digit = static_cast<int>(from + replacement_.size());
    if (mode == Mode::kSingle && (rest.empty() || (rest.front() != ' ' && rest.front() != ':'))) {
        replacement_ += ' ';
    }
    growth_ +=
        static_cast<long long>(replacement_.size()) - static_cast<long long>(rest_start - from);
    scanner_.replace(from, rest_start - from, replacement_);
    scanner_.set_position(last_digit);
}

std::vector<common::Note> LabelReferences::label_meant(std::string_view missing) const {
    const LabelDefinitions::Definition* meant = definitions_ != nullptr && places_ != nullptr
                                                    ? definitions_->one_edit_from(missing)
                                                    : nullptr;
    if (meant == nullptr) {
        return {};
    }
    return {
        {places_->location(meant->place), common::message_text({"label-meant", {meant->name}})}};
}

common::SourceLocation LabelReferences::reference_place(std::string_view reference) const {
    common::SourceLocation where = places_->location(origin_);
    // The scanner counts from 1.
    const long long offset =
        scanner_.word_start() - 1 - static_cast<long long>(text_start_) - growth_;
    if (columns_ == nullptr || offset < 0 ||
        text_.substr(static_cast<std::size_t>(offset), reference.size()) != reference) {
        return where;
    }
    where.column = columns_->column(origin_, text_, static_cast<std::size_t>(offset));
    return where;
}

}  // namespace translator
