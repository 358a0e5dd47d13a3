#include "translator/pass_two.h"

#include <string>

#include "common/decimal.h"

namespace translator {
namespace {

constexpr std::size_t kShortestCandidate = 2;
constexpr std::size_t kLongestCandidate = 7;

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

PassTwo::PassTwo(common::Console& console, LabelTable& labels, ErrorCount& errors,
                 Numbering numbering)
    : labels_(labels),
      target_only_numbering_(numbering == Numbering::kTargetsOnly),
      references_(scanner_, labels, errors, console) {}

void PassTwo::run(const ScratchLines& scratch, common::TextFileWriter& output,
                  const common::StopRequest& stop) {
    labels_.sort();
    std::string line;
    scratch.for_each([&](int number, std::string_view text) {
        stop.check();
        // Most lines go out as they are, written from their pieces.
        if (!target_only_numbering_ && !LabelReferences::may_hold_reference(text)) {
            output.write_line({common::DecimalText(number).view(), " ", text});
            return;
        }
        // The working line is the line as numbered: "n text".
        line.clear();
        common::append_decimal(line, number);
        line += ' ';
        line += text;
        process_line(line);
        output.write_line(line);
    });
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
    const bool may_hold_reference = LabelReferences::may_hold_reference(line);
    if (!may_hold_reference && !target_only_numbering_) {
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
    if (!may_hold_reference) {
        line.assign(scanner_.line());
        return;
    }
    while (scanner_.word_start() <= static_cast<int>(scanner_.line().size())) {
        const std::size_t length = scanner_.word().size();
        if (length >= kShortestCandidate && length <= kLongestCandidate &&
            !reads_as_positive_number(scanner_.word())) {
            references_.examine();
        }
        scanner_.scan();
    }
    line.assign(scanner_.line());
}

}  // namespace translator
