/*
 * Turns each scratch line into a numbered output line, with label references replaced by numbers.
 * The numbering gives a line its number from its position, and the same numbering resolves the
 * labels, so both agree. A line then takes the cheapest of three ways out: unchanged, with one
 * reference swapped at its end, or through the full examination. Each way ends in a length check,
 * whose errors use the origin stored for the current line.
 */
#include "translator/pass_two.h"

#include <string>

#include "common/decimal.h"
#include "translator/line_number_text.h"
#include "translator/reference_filter.h"
#include "translator/single_reference.h"

namespace translator {
namespace {

// In place of a line number, which has five digits at most.
constexpr std::string_view kBlanks = "     ";

}  // namespace

// The labels, the error count and the dialect's comment forms are kept by reference, so they must
// outlive this object.
PassTwo::PassTwo(LabelTable& labels, common::ErrorCount& errors, Numbering numbering,
                 const common::Dialect& dialect)
    : errors_(errors),
      longest_line_(dialect.limits.longest_line),
      highest_number_(dialect.limits.highest_line_number),
      labels_(labels),
      target_only_numbering_(numbering == Numbering::kTargetsOnly),
      comments_(dialect.comments),
      examination_(labels, errors, dialect) {}

void PassTwo::run(const PassOneLines& scratch, OutputSink& output,
                  const common::StopRequest& stop) {
    labels_.sort();
    LineNumberText number;
    scratch.for_each([&](int position, std::string_view text, common::SourceLine origin) {
        stop.check();
        origin_ = origin;
        const long long value = numbering_->number_at(position);
        // The return leaves only this visit: later lines are still visited, and those past the
        // limit are neither written nor reported again.
        if (value > highest_number_) {
            report_numbers_run_out(value);
            return;
        }
        number.move_to(value);
        // An unnumbered line gets as many blanks as its number has digits, three for 120, so its
        // text keeps its column and its length.
        const bool numbered = !target_only_numbering_ || labels_.is_target(position);
        const std::string_view prefix =
            numbered ? number.view() : kBlanks.substr(0, number.view().size());
        write_line(static_cast<int>(value), number.view(), prefix, text, output);
    });
}

void PassTwo::write_line(int value, std::string_view number, std::string_view prefix,
                         std::string_view text, OutputSink& output) {
    // Most lines go out as they are, written from their pieces.
    // The length checked is the line's as the interpreter lists it.
    if (!may_hold_reference(text) && !may_hold_go_to(text)) {
        const std::size_t listed = output.line(value, {prefix, " ", text});
        check_length(number, prefix.size() + 1 + text.size() + listed);
        return;
    }
    if (const std::optional<std::size_t> at = single_reference(text, comments_)) {
        if (const std::optional<int> target = labels_.find(text.substr(*at))) {
            const common::DecimalText digits(numbering_->number_at(*target));
            const std::size_t listed =
                output.line(value, {prefix, " ", text.substr(0, *at), digits.view(), " "});
            check_length(number, prefix.size() + 1 + *at + digits.view().size() + 1 + listed);
            return;
        }
    }
    // The examination reads the number, never a keyword; blanks in its
    // place would not be either, so they are put in only as the line goes
    // out.
    const std::string_view line = examination_.line(number, text, origin_);
    // The examined line begins with the real number; cutting off as many characters as the prefix
    // has lets blanks take its place.
    const std::size_t listed = output.line(value, {prefix, line.substr(prefix.size())});
    check_length(number, line.size() + listed);
}

void PassTwo::report_numbers_run_out(long long number) {
    if (numbers_ran_out_) {
        return;
    }
    numbers_ran_out_ = true;
    errors_.raise();
    if (engine_ != nullptr) {
        engine_->report(places_->location(origin_),
                        {"line-numbers-run-out", {number, highest_number_}});
    }
}

// Called after the line has gone to the sink, so a line too long is written and counted as an
// error; one exactly at the limit passes.
void PassTwo::check_length(std::string_view number, std::size_t length) {
    if (length <= longest_line_) {
        return;
    }
    errors_.raise();
    if (engine_ != nullptr) {
        engine_->report(places_->location(origin_),
                        {"basic-line-too-long", {number, length, longest_line_}});
    }
}

}  // namespace translator
