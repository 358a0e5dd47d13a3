#include "translator/label_references.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "common/decimal.h"
#include "common/fold_case.h"
#include "translator/reference_filter.h"

namespace translator {
namespace {

constexpr std::size_t kShortestKeyword = 4;
// Pass two hands over no longer word.
constexpr std::size_t kLongestKeyword = 7;

}  // namespace

LabelReferences::LabelReferences(WordScanner& scanner, const LabelTable& labels, ErrorCount& errors,
                                 common::Console& console)
    : scanner_(scanner), labels_(labels), errors_(errors), console_(console) {}

void LabelReferences::examine() {
    const std::string_view word = scanner_.word();
    if (common::equals_folded(word, "on")) {
        on_flag_ = true;
        return;
    }
    if (word.size() < kShortestKeyword || word.size() > kLongestKeyword || scanner_.colon()) {
        return;
    }
    std::array<char, kLongestKeyword> folded{};
    std::transform(word.begin(), word.end(), folded.begin(), common::fold_char);
    if (kReferenceKeywords.find(std::string_view(folded.data(), word.size())) ==
        std::string_view::npos) {
        return;
    }
    scanner_.scan();
    const std::string_view reference = scanner_.word();
    if (common::equals_folded(reference, "else")) {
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

// An ON list runs to the end of the line, whatever its words are.
void LabelReferences::resolve_on_list() {
    const auto length = [this] { return static_cast<int>(scanner_.line().size()); };
    while (scanner_.word_start() <= length()) {
        if (!scanner_.word().empty()) {
            resolve(Mode::kOnList);
        }
        scanner_.scan();
    }
}

// Found: the name gives way to one blank and the line number. A single
// reference also loses the character before it and gains a blank after the
// number unless a blank or colon follows already.
void LabelReferences::resolve(Mode mode) {
    const std::string_view reference = scanner_.word();
    if (reference.empty()) {
        return;
    }
    const std::optional<int> line_number = labels_.find(reference);
    if (!line_number) {
        errors_.raise();
        std::string message = "MISSING LABEL (";
        message += reference;
        message += ')';
        console_.print_line(message);
        if (engine_ != nullptr) {
            std::string text = "label '";
            text += reference;
            text += "' is not defined";
            engine_->error(places_->location(origin_), text);
        }
        return;
    }
    // The rest runs to the end of the line, so it starts this far in.
    const std::size_t rest_start = scanner_.line().size() - scanner_.rest().size();
    const std::string_view rest = scanner_.rest();
    const int kept = scanner_.word_start() - (mode == Mode::kSingle ? 2 : 1);
    const auto from = static_cast<std::size_t>(std::max(kept, 0));
    replacement_.assign(1, ' ');
    common::append_decimal(replacement_, *line_number);
    const int last_digit = static_cast<int>(from + replacement_.size());
    if (mode == Mode::kSingle && (rest.empty() || (rest.front() != ' ' && rest.front() != ':'))) {
        replacement_ += ' ';
    }
    scanner_.replace(from, rest_start - from, replacement_);
    scanner_.set_position(last_digit);
}

}  // namespace translator
