#include "preprocessor/macro_processor.h"

#include <optional>

#include "common/fold_case.h"
#include "preprocessor/context_factories.h"
#include "preprocessor/line_role.h"
#include "preprocessor/reference_substitution.h"

namespace preprocessor {

MacroProcessor::MacroProcessor(common::SourceTextReader& main_input, common::TextFileWriter& output,
                               LibraryFiles& libraries, ErrorReporter& errors,
                               const common::StopRequest& stop, std::string main_input_name,
                               const common::Dialect& dialect)
    : main_input_(main_input),
      errors_(errors),
      stop_request_(stop),
      place_(std::move(main_input_name)),
      contexts_(dialect.limits.most_contexts),
      run_stop_(errors),
      output_(output, contexts_, place_),
      warnings_(errors, place_, main_input),
      definitions_(macros_, bodies_, contexts_, errors, place_, warnings_, output_),
      calls_(bodies_, contexts_, errors, run_stop_, place_, warnings_, output_),
      libraries_(libraries, contexts_, errors, run_stop_, place_, output_),
      subroutines_(macros_, contexts_, main_input, errors, place_, output_) {}

common::SourceLocation MacroProcessor::where() const {
    return place_.location();
}

// The macro calls open above the line, innermost first, as compilers name
// the expansions an error happened in.
std::vector<common::Note> MacroProcessor::expansion_chain() const {
    std::vector<common::Note> chain;
    const std::vector<Context>& contexts = contexts_.all();
    // While a call's own arguments are read, the call is not yet an
    // expansion that the line stands in.
    const auto end = contexts.rend();
    auto first = contexts.rbegin();
    if (calls_.reading_arguments() && first != end) {
        ++first;
    }
    // A macro calling itself from one line would repeat one note up to the
    // stack's depth: such a run is one note with its count.
    int repeats = 0;
    const auto say_repeats = [&] {
        if (repeats > 1) {
            chain.back().text += " (" + std::to_string(repeats) + " times)";
        }
    };
    for (auto context = first; context != end; ++context) {
        if (context->kind != ContextKind::kMacro || context->macro_first_line == 0) {
            continue;
        }
        const std::string name = macros_.name_of_body(context->macro_first_line);
        common::Note note{place_.location(context->called_at),
                          name.empty() ? common::message_text({"in-expansion.redefined"})
                                       : common::message_text({"in-expansion", {name}})};
        if (!chain.empty() && chain.back().where.file == note.where.file &&
            chain.back().where.line == note.where.line &&
            chain.back().text.rfind(note.text, 0) == 0) {
            ++repeats;
            continue;
        }
        say_repeats();
        chain.push_back(std::move(note));
        repeats = 1;
    }
    say_repeats();
    return chain;
}

void MacroProcessor::run() {
    contexts_.push(main_file_context(main_input_));

    while (!run_stop_.stopped()) {
        if (++lines_since_stop_check_ == kLinesBetweenStopChecks) {
            lines_since_stop_check_ = 0;
            stop_request_.check();
        }
        if (contexts_.empty()) {
            if (!subroutines_.start_next()) {
                break;
            }
            calls_.start_line();
            continue;
        }
        Context& top = contexts_.top();
        if (top.kind == ContextKind::kFile) {
            if (!top.file->has_line()) {
                warnings_.warn_if_line_ends_mixed(top);
                end_context();
                continue;
            }
            read_source_line(*top.file, current_);
            place_.note_file_line(contexts_, *top.file);
            calls_.start_line();
            handle_line();
        } else {
            // The line is looked up once, both to see the body end and to
            // handle it.
            const BodyStore::Line& line = bodies_.line(top.next_line);
            if (line.is_end) {
                end_context();
                continue;
            }
            ++top.next_line;
            place_.set(line.defined_at);
            handle_stored_line(line);
        }
    }
    // After a stop, the contexts still open end in order: their libraries
    // are closed and their arguments released.
    while (!contexts_.empty()) {
        end_context();
    }
}

void MacroProcessor::end_context() {
    calls_.release_arguments_of(contexts_.top());
    contexts_.pop();  // a library file closes with its context
}

// Handle line: verbatim lines are copied, short lines dropped, and every
// other line is substituted and dispatched on its folded first word.
void MacroProcessor::handle_line() {
    if (current_.verbatim) {
        if (current_.cut) {
            warnings_.report_cut_line({}, std::nullopt);
        }
        if (reading_main_input()) {
            output_.write_line(current_.text);
        }
        return;
    }
    if (current_.effective_length < 2) {
        return;
    }
    const bool references = may_hold_references(current_.text);
    line_as_read_ = !current_.cut && !current_.continued && !references;
    if (references) {
        if (!calls_.substitute(current_)) {
            return;
        }
    }
    current_.effective_length = current_.text.size();
    dispatch_line();
}

// A body line is handled like any other; what its store knows about it
// spares the work where the outcome is known already.
void MacroProcessor::handle_stored_line(const BodyStore::Line& line) {
    line_as_read_ = false;
    if (line.text.size() < 2 || !calls_.spend_characters(line.text.size())) {
        return;
    }
    if (line.plain) {
        if (output_switch_.on() && reading_main_input()) {
            if (line.has_reference) {
                calls_.expand_into_output(line, true);
            } else {
                output_.write_line(line.text);
            }
        }
        return;
    }
    if (line.has_reference && !line.first_word_fixed &&
        !may_act(calls_.first_word_character(line))) {
        // The references made its first word, but not one that acts: the
        // line is expanded and written as any other such line, without being
        // taken apart.
        calls_.expand_into_output(line, output_switch_.on() && reading_main_input());
        return;
    }
    if (line.has_reference) {
        if (!calls_.expand(line, current_.text)) {
            return;
        }
    } else {
        current_.text.assign(line.text);
    }
    current_.effective_length = current_.text.size();
    current_.verbatim = false;
    current_.continued = false;
    current_.cut = false;
    if (line.call) {
        // What the first word makes of the line is known since it was stored.
        current_.scan_position = line.call->scan_position;
        current_.word_start = line.call->word_start;
        if (output_switch_.on()) {
            calls_.call(line.call->name, macros_.look_up(line.call->entry), current_,
                        line_as_read_);
        }
        return;
    }
    current_.scan_position = 0;
    current_.word_start = 0;
    dispatch_line();
}

void MacroProcessor::dispatch_line() {
    // The name is a view into the line; it is turned into text before
    // anything can change the line.
    const std::string_view first_word = next_word_view(current_);
    const LineRole role = role_of_first_word(first_word);
    if (current_.cut) {
        warnings_.report_cut_line(first_word, role.only_written()
                                                  ? std::nullopt
                                                  : std::optional<LineRole::Kind>(role.kind));
    }
    switch (role.kind) {
        case LineRole::Kind::kIf:
            evaluate_condition(current_, output_switch_, errors_);
            break;
        case LineRole::Kind::kElse:
            output_switch_.invert();
            break;
        case LineRole::Kind::kEnd:
            output_switch_.switch_on();
            break;
        case LineRole::Kind::kSubroutineRequest:
            subroutines_.request(common::fold_case(role.name));
            break;
        case LineRole::Kind::kMacroCall:
            if (output_switch_.on()) {
                const std::string name = common::fold_case(role.name);
                calls_.call(name, macros_.look_up(name), current_, line_as_read_);
            }
            break;
        case LineRole::Kind::kMacroDefinition:
            definitions_.read(current_, current_input_file());
            break;
        case LineRole::Kind::kLibrary:
            libraries_.open(next_word(current_));
            break;
        case LineRole::Kind::kBodyEnd:
            errors_.warning({"stray-endm"});
            [[fallthrough]];
        case LineRole::Kind::kWritten:
            if (output_switch_.on() && reading_main_input()) {
                output_.write_line(current_.text);
            }
            break;
    }
}

}  // namespace preprocessor
