#include "translator/line_emitter.h"

#include <cstdlib>

#include "common/decimal.h"
#include "translator/statement_text.h"

namespace translator {
namespace {

constexpr std::string_view kLabelTrailerStart = "  '";
constexpr std::string_view kFinalLine = "'";

}  // namespace

bool is_label_comment(std::string_view text) {
    return text.starts_with(kLabelTrailerStart);
}

LineEmitter::LineEmitter(PassOneLines& scratch, LabelTable& labels, Diagnostics& diagnostics,
                         const common::SourcePlaces& places, LabelDefinitions& definitions,
                         const common::Dialect& dialect)
    : scratch_(scratch),
      labels_(labels),
      diagnostics_(diagnostics),
      places_(places),
      definitions_(definitions),
      most_lines_(dialect.limits.most_lines),
      comments_(dialect.comments) {}

std::string LineEmitter::reference(int label) {
    std::string text;
    append_reference(text, label);
    return text;
}

void LineEmitter::append_reference(std::string& text, int label) {
    text += '@';
    common::append_decimal(text, std::abs(label));
}

void LineEmitter::conditional_jump(JumpWhen when, std::string_view condition, int target) {
    if (condition.empty()) {
        diagnostics_.missing("condition");
        return;
    }
    refuse_comment(condition);
    jump_line_.assign(when == JumpWhen::kConditionFails ? "IF NOT(" : "IF(");
    jump_line_ += condition;
    jump_line_ += ") GOTO ";
    append_reference(jump_line_, target);
    write(LineKind::kStatement, jump_line_, {}, places_.current);
}

void LineEmitter::label_comment(std::string_view name) {
    waiting_since_ = places_.current;
    write(LineKind::kLabelComment, {}, name, places_.current);
}

void LineEmitter::plain(std::string_view text) {
    write(LineKind::kStatement, text, {}, places_.current);
}

void LineEmitter::joined(std::string_view text, std::span<const common::SourceLine> parts,
                         std::span<const int> colons) {
    write(LineKind::kStatement, text, {}, parts.front());
    if (line_counter_ <= most_lines_ && parts.size() > 1) {
        scratch_.add_further_parts(parts.subspan(1), colons.subspan(1));
    }
}

void LineEmitter::jump(std::string_view text, int target) {
    refuse_comment(text);
    jump_line_.assign(text);
    append_reference(jump_line_, target);
    write(LineKind::kStatement, jump_line_, {}, places_.current);
}

// A comment in a condition or case value would end the BASIC line before
// its jump: the program would not do what the source says.
void LineEmitter::refuse_comment(std::string_view text) {
    if (comment_start(text, comments_) != std::string_view::npos) {
        diagnostics_.report({"comment-in-condition"});
    }
}

void LineEmitter::add_pending(int label) {
    waiting_since_ = places_.current;
    pending_labels_.push_back(label);
}

// The line read last may be a blank or a separator line after the one that
// left the label waiting, or a line of another file.
void LineEmitter::finish() {
    if (!pending_labels_.empty() || last_was_label_comment_) {
        write(LineKind::kStatement, kFinalLine, {}, waiting_since_);
    }
}

// A label comment line defines its name for the line after it; every other
// line takes the pending labels.
void LineEmitter::write(LineKind kind, std::string_view text, std::string_view label_name,
                        common::SourceLine origin) {
    const bool label_comment_line = kind == LineKind::kLabelComment;
    ++line_counter_;
    if (line_counter_ == most_lines_ + 1) {
        diagnostics_.report({"too-many-lines", {most_lines_}});
    }
    // Past the limit the run has an error and no pass two, so the lines
    // need not be kept: memory stays bounded whatever the source's length.
    const bool kept = line_counter_ <= most_lines_;
    if (label_comment_line) {
        labels_.add(std::string(label_name), line_counter_ + 1);
        definitions_.add(std::string(label_name), line_counter_ + 1, origin);
        if (kept) {
            scratch_.add(origin, {text, kLabelTrailerStart, label_name});
        }
    } else if (kept) {
        scratch_.add(origin, {text});
    }
    last_was_label_comment_ = label_comment_line;
    if (!label_comment_line && !pending_labels_.empty()) {
        for (int label : pending_labels_) {
            label_name_.clear();
            append_reference(label_name_, label);
            labels_.add(label_name_, line_counter_);
        }
        pending_labels_.clear();
    }
}

}  // namespace translator
