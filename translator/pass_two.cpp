#include "translator/pass_two.h"

#include <string>

#include "common/decimal.h"
#include "common/fold_case.h"
#include "translator/line_number_text.h"
#include "translator/reference_filter.h"
#include "translator/single_reference.h"
#include "translator/statement_text.h"

namespace translator {
namespace {

constexpr std::size_t kShortestCandidate = 2;
constexpr std::size_t kLongestCandidate = 7;
// In place of a line number, which has five digits at most.
constexpr std::string_view kBlanks = "     ";

int read_line_number(std::string_view word) {
    int number = 0;
    for (char c : word) {
        if (c < '0' || c > '9') {
            break;
        }
        number = number * 10 + (c - '0');
    }
    return number;
}

}  // namespace

PassTwo::PassTwo(common::Console& console, LabelTable& labels, common::ErrorCount& errors,
                 Numbering numbering, const common::Dialect& dialect)
    : console_(console),
      errors_(errors),
      longest_line_(dialect.limits.longest_line),
      labels_(labels),
      target_only_numbering_(numbering == Numbering::kTargetsOnly),
      references_(scanner_, labels, errors, console, dialect) {}

void PassTwo::run(const PassOneLines& scratch, common::TextFileWriter& output,
                  const common::StopRequest& stop) {
    labels_.sort();
    LineNumberText number;
    scratch.for_each([&](int, std::string_view text, common::SourceLine origin) {
        stop.check();
        origin_ = origin;
        number.advance();
        const bool numbered = !target_only_numbering_ || labels_.is_target(number.value());
        const std::string_view prefix =
            numbered ? number.view() : kBlanks.substr(0, number.view().size());
        write_line(number.view(), prefix, text, output);
    });
}

void PassTwo::write_line(std::string_view number, std::string_view prefix, std::string_view text,
                         common::TextFileWriter& output) {
    // Most lines go out as they are, written from their pieces.
    if (!may_hold_reference(text) && !may_hold_go_to(text)) {
        check_length(number, prefix.size() + 1 + text.size());
        output.write_line({prefix, " ", text});
        return;
    }
    if (const std::optional<std::size_t> at = single_reference(text)) {
        if (const std::optional<int> target = labels_.find(text.substr(*at))) {
            const common::DecimalText digits(*target);
            check_length(number, prefix.size() + 1 + *at + digits.view().size() + 1);
            output.write_line({prefix, " ", text.substr(0, *at), digits.view(), " "});
            return;
        }
    }
    // The working line starts with the number, which is a positive number
    // and so no keyword and never rewritten; blanks in its place would not
    // be either, so they are put in only as the line goes out.
    working_line_.assign(number);
    working_line_ += ' ';
    working_line_ += text;
    scanner_.adopt_line(working_line_);
    references_.start_line(origin_, text, number.size() + 1);
    scanner_.scan();
    replace_references();
    const std::string_view line = scanner_.line();
    check_length(number, line.size());
    output.write_line({prefix, line.substr(prefix.size())});
}

void PassTwo::check_length(std::string_view number, std::size_t length) {
    if (length <= longest_line_) {
        return;
    }
    errors_.raise();
    std::string message = "LINE ";
    message += number;
    message += " LONGER THAN ";
    message += std::to_string(longest_line_);
    message += " CHARACTERS";
    console_.print_line(message);
    if (engine_ != nullptr) {
        engine_->error(places_->location(origin_),
                       "BASIC line " + std::string(number) + " would be " + std::to_string(length) +
                           " characters long, and the interpreter " + "takes at most " +
                           std::to_string(longest_line_));
    }
}

// A word that reads as a positive number (the line number among them) is
// never a keyword or "on", so how exactly it reads does not matter.
bool PassTwo::reads_as_positive_number(std::string_view word) {
    std::size_t i = 0;
    if (i < word.size() && word[i] == '+') {
        ++i;
    }
    bool point_seen = false;
    for (; i < word.size(); ++i) {
        const char c = word[i];
        if (c == '.' && !point_seen) {
            point_seen = true;
        } else if (c >= '1' && c <= '9') {
            return true;
        } else if (c != '0') {
            return false;
        }
    }
    return false;
}

void PassTwo::process_line(std::string& line) {
    const bool may_hold = may_hold_reference(line) || may_hold_go_to(line);
    if (!may_hold && !target_only_numbering_) {
        return;
    }
    references_.start_line();
    scanner_.set_line(line);
    scanner_.scan();
    if (target_only_numbering_ && !labels_.is_target(read_line_number(scanner_.word()))) {
        const int position = scanner_.position();
        std::string blanked(scanner_.word().size() + 1, ' ');
        blanked += scanner_.rest();
        scanner_.set_line(blanked);
        scanner_.set_position(position);
    }
    if (may_hold) {
        replace_references();
    }
    line.assign(scanner_.line());
}

// Comments and the items of DATA statements hold no references: the scan
// stops at a comment and passes over a DATA statement.
void PassTwo::replace_references() {
    const auto comment = [this] {
        const std::string_view line = scanner_.line();
        const std::size_t text_start = line.find(' ');
        if (text_start == std::string_view::npos) {
            return std::string_view::npos;
        }
        const std::size_t in_text = comment_start(line.substr(text_start + 1));
        return in_text == std::string_view::npos ? in_text : text_start + 1 + in_text;
    };
    std::size_t comment_at = comment();  // once: the line changes only before it
    bool statement_start = false;        // the first word is the line number
    bool in_data = false;
    while (scanner_.word_start() <= static_cast<int>(scanner_.line().size())) {
        if (static_cast<std::size_t>(scanner_.word_start() - 1) >= comment_at) {
            return;
        }
        const std::string_view word = scanner_.word();
        in_data = in_data || (statement_start && common::equals_folded(word, "data"));
        const std::size_t length = word.size();
        if (!in_data && length >= kShortestCandidate && length <= kLongestCandidate &&
            !reads_as_positive_number(word)) {
            const std::size_t size_before = scanner_.line().size();
            references_.examine();
            // A replacement, always before the comment, moves the comment.
            if (comment_at != std::string_view::npos) {
                comment_at = comment_at + scanner_.line().size() - size_before;
            }
        }
        statement_start = scanner_.colon() || scanner_.word_start() == 1;
        in_data = in_data && !scanner_.colon();
        scanner_.scan();
    }
}

}  // namespace translator
