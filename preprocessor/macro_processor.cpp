#include "preprocessor/macro_processor.h"

#include "common/fold_case.h"
#include "common/include_search.h"
#include "common/path_extension.h"
#include "preprocessor/context_factories.h"
#include "preprocessor/line_role.h"
#include "preprocessor/reference_substitution.h"

namespace preprocessor {

MacroProcessor::MacroProcessor(common::SourceTextReader& main_input, common::TextFileWriter& output,
                               LibraryFiles& libraries, ErrorReporter& errors,
                               const common::StopRequest& stop, std::string main_input_name,
                               const common::Dialect& dialect)
    : main_input_(main_input),
      output_(output),
      libraries_(libraries),
      errors_(errors),
      contexts_(dialect.limits.most_contexts),
      stop_(stop) {
    places_.add_file(std::move(main_input_name));
}

common::SourceLocation MacroProcessor::where() const {
    return places_.location(current_place_);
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
    if (calling_ && first != end) {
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
        common::Note note{places_.location(context->called_at),
                          name.empty() ? std::string("in expansion of a macro since redefined")
                                       : "in expansion of macro '" + name + "'"};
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

void MacroProcessor::map_lines_into(common::SourceMap& map) {
    line_map_ = std::make_unique<OutputLineMap>(map);
    line_map_->note_file(0, places_.location({0, 0}).file);
}

std::vector<common::MacroCall> MacroProcessor::calls_open() const {
    std::vector<common::MacroCall> calls;
    const std::vector<Context>& contexts = contexts_.all();
    for (auto context = contexts.rbegin(); context != contexts.rend(); ++context) {
        if (context->kind == ContextKind::kMacro && context->macro_first_line != 0) {
            calls.push_back(line_map_->call(context->macro_first_line, context->called_at));
        }
    }
    const std::vector<common::MacroCall>& beneath = line_map_->calls_beneath();
    calls.insert(calls.end(), beneath.begin(), beneath.end());
    return calls;
}

void MacroProcessor::note_file_line(const common::SourceTextReader& file) {
    current_place_ = {contexts_.empty() ? 0 : contexts_.top().input_file_number,
                      file.editor_line()};
}

void MacroProcessor::run() {
    contexts_.push(main_file_context(main_input_));

    while (!stopped_) {
        if (++lines_since_stop_check_ == kLinesBetweenStopChecks) {
            lines_since_stop_check_ = 0;
            stop_.check();
        }
        if (contexts_.empty()) {
            if (!start_next_subroutine()) {
                break;
            }
            continue;
        }
        Context& top = contexts_.top();
        if (top.kind == ContextKind::kFile) {
            if (!top.file->has_line()) {
                warn_if_line_ends_mixed(top);
                end_context();
                continue;
            }
            read_source_line(*top.file, current_);
            note_file_line(*top.file);
            budget_.start_line();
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
            current_place_ = line.defined_at;
            handle_stored_line(line);
        }
    }
    // After a stop, the contexts still open end in order: their libraries
    // are closed and their arguments released.
    while (!contexts_.empty()) {
        end_context();
    }
}

common::SourceTextReader& MacroProcessor::current_input_file() {
    common::SourceTextReader* file = contexts_.topmost_file();
    return file != nullptr ? *file : main_input_;
}

void MacroProcessor::end_context() {
    arguments_.release_above(contexts_.top().argument_base);
    contexts_.pop();  // a library file closes with its context
}

// Handle line: verbatim lines are copied, short lines dropped, and every
// other line is substituted and dispatched on its folded first word.
void MacroProcessor::handle_line() {
    if (current_.verbatim) {
        if (current_.cut) {
            report_cut_line({}, std::nullopt);
        }
        if (reading_main_input()) {
            write_line(current_.text);
        }
        return;
    }
    if (current_.effective_length < 2) {
        return;
    }
    line_as_read_ = !current_.cut && !current_.continued && !may_hold_references(current_.text);
    if (may_hold_references(current_.text)) {
        if (!substitute_references(current_.text, contexts_.top().argument_base, arguments_,
                                   substituted_)) {
            stop_with(messages::expansion_too_long(kLongestExpansion));
            return;
        }
        current_.text.swap(substituted_);
    }
    current_.effective_length = current_.text.size();
    dispatch_line();
}

// A body line is handled like any other; what its store knows about it
// spares the work where the outcome is known already.
void MacroProcessor::handle_stored_line(const BodyStore::Line& line) {
    line_as_read_ = false;
    if (line.text.size() < 2 || !spend_characters(line.text.size())) {
        return;
    }
    if (line.plain) {
        if (output_switch_.on() && reading_main_input()) {
            if (line.has_reference) {
                expand_into_output(line, true);
            } else {
                write_line(line.text);
            }
        }
        return;
    }
    if (line.has_reference && !line.first_word_fixed &&
        !may_act(
            first_word_character(line.references, contexts_.top().argument_base, arguments_))) {
        // The references made its first word, but not one that acts: the
        // line is expanded and written as any other such line, without being
        // taken apart.
        expand_into_output(line, output_switch_.on() && reading_main_input());
        return;
    }
    if (line.has_reference) {
        if (!expand_stored_line(line)) {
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
            call_macro(line.call->name, macros_.look_up(line.call->entry));
        }
        return;
    }
    current_.scan_position = 0;
    current_.word_start = 0;
    dispatch_line();
}

// An expansion that would grow too long ends the run in order: its macro
// would only try again, each time copying a megabyte.
bool MacroProcessor::expand_stored_line(const BodyStore::Line& line) {
    if (expand_references(line.references, contexts_.top().argument_base, arguments_,
                          current_.text)) {
        return spend_characters(current_.text.size());
    }
    stop_with(messages::expansion_too_long(kLongestExpansion));
    return false;
}

// A line that is only written, or dropped, is expanded straight into the
// output: held to the longest expansion and to the budget as an expansion
// into the line would be, whether written or not.
void MacroProcessor::expand_into_output(const BodyStore::Line& line, bool written) {
    const std::size_t base = contexts_.top().argument_base;
    const std::size_t length = expanded_length(line.references, base, arguments_);
    if (length > kLongestExpansion) {
        stop_with(messages::expansion_too_long(kLongestExpansion));
        return;
    }
    if (!spend_characters(length) || !written) {
        return;
    }
    if (line_map_) {
        // The map counts the LFs of the text, which is therefore built first.
        substituted_.resize(length + kSpareBytes);
        copy_expansion(line.references, base, arguments_, substituted_.data());
        substituted_.resize(length);
        write_line(substituted_);
        return;
    }
    output_.write_line_in_place(length, kSpareBytes, [&](char* to) {
        copy_expansion(line.references, base, arguments_, to);
    });
}

bool MacroProcessor::spend_characters(std::size_t characters) {
    if (budget_.spend_characters(characters)) {
        return true;
    }
    stop_with(messages::line_expands_too_far(ExpansionBudget::kMostCharactersForOneLine));
    return false;
}

void MacroProcessor::dispatch_line() {
    // The name is a view into the line; it is turned into text before
    // anything can change the line.
    const std::string_view first_word = next_word_view(current_);
    const LineRole role = role_of_first_word(first_word);
    if (current_.cut) {
        report_cut_line(first_word, role.only_written() ? std::nullopt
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
            if (requests_.request(common::fold_case(role.name), current_place_) && line_map_) {
                line_map_->note_request(calls_open());
            }
            break;
        case LineRole::Kind::kMacroCall:
            if (output_switch_.on()) {
                const std::string name = common::fold_case(role.name);
                call_macro(name, macros_.look_up(name));
            }
            break;
        case LineRole::Kind::kMacroDefinition:
            define_macro();
            break;
        case LineRole::Kind::kLibrary:
            open_library();
            break;
        case LineRole::Kind::kBodyEnd:
            errors_.warning(common::WarningId::kStrayEndm,
                            "'endm' outside a macro definition is taken as a plain line");
            [[fallthrough]];
        case LineRole::Kind::kWritten:
            if (output_switch_.on() && reading_main_input()) {
                write_line(current_.text);
            }
            break;
    }
}

// macro name ... endm: the lines up to the first "endm" line of the current
// input file become the body, without verbatim lines and unexpanded. Reading
// stops at the end of the file as well.
void MacroProcessor::define_macro() {
    const std::string name = common::fold_case(next_word(current_));
    const std::size_t first_line = bodies_.count() + 1;
    const common::SourceLine defined_at = current_place_;
    macros_.define(name, first_line);
    if (line_map_) {
        line_map_->note_body(first_line, name);
    }
    common::SourceTextReader& file = current_input_file();
    bool ended = false;
    while (!ended && file.has_line()) {
        CurrentLine line = read_source_line(file);
        note_file_line(file);
        const std::string_view first_word = next_word_view(line);
        const LineRole::Kind kind = role_of_first_word(first_word).kind;
        ended = kind == LineRole::Kind::kBodyEnd;
        if (line.cut) {
            // In a body any line but a written one acts, the end of the body
            // included.
            const bool acts = !line.verbatim && kind != LineRole::Kind::kWritten;
            report_cut_line(first_word, acts ? std::optional<LineRole::Kind>(kind) : std::nullopt);
        }
        if (!ended && !line.verbatim) {
            if (kind == LineRole::Kind::kMacroDefinition) {
                warn_of_definition_in_body(line, name, defined_at);
            }
            bodies_.store(std::move(line.text), macros_, current_place_);
        }
    }
    bodies_.store_end();
    bodies_.note_arguments_named(first_line);
    if (!ended) {
        // A body that runs to the end of its file has most often lost its
        // "endm", and with it the lines after it: here a library's own
        // definitions, or, for a definition that an expansion started, the
        // rest of the caller's file.
        current_place_ = defined_at;
        errors_.report(
            messages::macro_without_endm(name, contexts_.top().kind == ContextKind::kMacro));
    }
}

// A "macro" line in a body starts, at each call, a definition read from the
// lines after the call; sources do so on purpose with a name that an
// argument gives. With a name written out, it is most often the next
// definition of a file, taken into the body because an "endm" is missing.
void MacroProcessor::warn_of_definition_in_body(CurrentLine& line, const std::string& enclosing,
                                                common::SourceLine enclosing_at) {
    const std::string_view inner = next_word_view(line);
    if (may_hold_references(inner)) {
        return;
    }
    errors_.warning(common::WarningId::kNestedDefinition,
                    "a 'macro' line in the body of macro '" + enclosing + "' defines macro '" +
                        common::fold_case(inner) + "' at each call of '" + enclosing +
                        "', from the lines after the call",
                    {{places_.location(enclosing_at),
                      "macro '" + enclosing + "' begins here: is its 'endm' missing?"}});
}

// The column of the "$" of the call on the line being handled, where that
// line is one of a file as it was read; 0 for a body line or one that
// substitution, a cut or a continuation changed.
int MacroProcessor::call_column() const {
    const std::size_t at = current_.word_start;
    if (!line_as_read_ || contexts_.empty() || contexts_.all().back().kind != ContextKind::kFile ||
        at == 0 || at > current_.text.size() || current_.text[at - 1] != '$') {
        return 0;
    }
    return static_cast<int>(current_.indent + at);
}

// $name arguments: pushes a context for the body with the words after the
// name, on this line and its continuation lines, as arguments.
void MacroProcessor::call_macro(const std::string& name,
                                std::optional<std::size_t> first_body_line) {
    if (!first_body_line) {
        errors_.report(messages::macro_not_defined(name), {}, call_column());
        return;
    }
    if (contexts_.full()) {
        stop_with(messages::macro_nested_too_deeply(name, contexts_.capacity()));
        return;
    }
    if (!budget_.spend_call()) {
        stop_with(messages::macro_expands_too_far(name, ExpansionBudget::kMostCallsForOneLine));
        return;
    }
    Context call = macro_call_context(*first_body_line, contexts_.top());
    call.macro_first_line = *first_body_line;
    call.called_at = current_place_;
    contexts_.push(std::move(call));
    const common::SourceLine call_place = current_place_;
    calling_ = true;
    unbalanced_warned_ = false;
    collect_arguments(name);
    warn_of_unused_arguments(name, *first_body_line, call_place);
    calling_ = false;
}

// A file with CR LF line ends reads a lone LF as part of a line.
void MacroProcessor::warn_if_line_ends_mixed(const Context& file_context) {
    if (!file_context.file->mixes_line_ends()) {
        return;
    }
    const common::SourceLine saved = current_place_;
    current_place_ = {file_context.input_file_number, file_context.file->first_mixed_line()};
    errors_.warning(
        common::WarningId::kMixedLineEnds,
        "this file mixes DOS line ends (CR LF) with Unix ones (LF): an LF without a CR before "
        "it is read as part of the line, as here");
    current_place_ = saved;
}

// One number for a place and a kind of warning, for a hash set: a file's
// number, a line and a kind each fit their field.
std::uint64_t MacroProcessor::warned_place_key(common::SourceLine place, WarningKind kind) {
    return (std::uint64_t{static_cast<std::uint32_t>(place.file)} << 40) |
           (std::uint64_t{static_cast<std::uint32_t>(place.line)} << 8) |
           static_cast<std::uint64_t>(kind);
}

// A call in a macro body is met at every expansion; its warning is given
// once, as a compiler warns of a line once.
bool MacroProcessor::first_warning_at(common::SourceLine place, WarningKind kind) {
    return warned_places_.insert(warned_place_key(place, kind)).second;
}

// The reader delivers a line longer than the dialect's longest as several
// lines.
// Where that changes what the line does (a call loses arguments to a line
// of its own, a directive acts on part of its line), the program built is
// not the one written; a line only written is merely cut, as kirn warns.
// One diagnostic for each line, whatever its pieces.
void MacroProcessor::report_cut_line(std::string_view first_word,
                                     std::optional<LineRole::Kind> acting) {
    if (acting) {
        if (first_warning_at(current_place_, WarningKind::kCutLineActs)) {
            errors_.report(
                messages::cut_line_acts(first_word, *acting, main_input_.piece_length()));
        }
        return;
    }
    if (!warned_places_.contains(warned_place_key(current_place_, WarningKind::kCutLineActs)) &&
        first_warning_at(current_place_, WarningKind::kCutLine)) {
        errors_.warning(common::WarningId::kLongLine,
                        common::cut_line_warning(main_input_.piece_length()));
    }
}

// Arguments beyond those the body names are dropped without a trace.
void MacroProcessor::warn_of_unused_arguments(const std::string& name, std::size_t first_body_line,
                                              common::SourceLine call_place) {
    const std::size_t highest = bodies_.line(first_body_line).highest_argument;
    const Context& call = contexts_.top();
    const std::size_t given = call.argument_top - call.argument_base;
    if (highest == BodyStore::kAnyArgument || given <= highest) {
        return;
    }
    if (!first_warning_at(call_place, WarningKind::kUnusedArguments)) {
        return;
    }
    const common::SourceLine saved = current_place_;
    current_place_ = call_place;
    errors_.warning(common::WarningId::kUnusedArguments,
                    "macro '" + name + "' names " + std::to_string(highest) + " argument" +
                        (highest == 1 ? "" : "s") + " but is given " + std::to_string(given) +
                        ": the others are dropped");
    current_place_ = saved;
}

void MacroProcessor::collect_arguments(const std::string& name) {
    for (;;) {
        const bool continued = current_.continued;
        std::string_view word = next_word_view(current_);
        // An empty word between separators is an argument; the end of the
        // line is not.
        while (current_.word_start <= current_.effective_length) {
            contexts_.top().argument_top = arguments_.push(word);
            warn_if_unbalanced(word);
            word = next_word_view(current_);
        }
        common::SourceTextReader& file = current_input_file();
        if (!continued || !file.has_line()) {
            return;
        }
        read_source_line(file, current_);
        note_file_line(file);
        if (current_.cut) {
            report_cut_line(std::string(kCallPrefix) + name, LineRole::Kind::kMacroCall);
        }
    }
}

// Arguments are split at every comma, inside parentheses too: a call such
// as "$show MID$(a$,1,2)" gets the pieces, which is rarely what is meant.
void MacroProcessor::warn_if_unbalanced(std::string_view argument) {
    if (unbalanced_warned_) {
        return;  // given once a run
    }
    int depth = 0;
    bool quoted = false;
    for (char c : argument) {
        // The quote and both parentheses lie at or below ')', letters and
        // digits above: one test passes most characters.
        if (c > ')') {
            continue;
        }
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == '(') {
            ++depth;
        } else if (!quoted && c == ')') {
            --depth;
        }
    }
    if (depth != 0 && !unbalanced_warned_ &&
        first_warning_at(current_place_, WarningKind::kUnbalancedArgument)) {
        unbalanced_warned_ = true;
        errors_.warning(common::WarningId::kUnbalancedArgument,
                        "argument '" + std::string(argument) +
                            "' has unbalanced parentheses: arguments are split at every comma, "
                            "inside parentheses too");
    }
}

// library name: reads the file's definitions and requests in place; nothing
// of it reaches the output.
void MacroProcessor::open_library() {
    const std::string word = next_word(current_);
    if (word.empty()) {
        return;
    }
    const std::string name = common::with_default_extension(word, common::kLibraryExtension);
    if (!libraries_.present(name)) {
        errors_.report(messages::library_not_found(name));
        return;
    }
    if (const std::optional<common::FileRole> role = libraries_.written_as(name)) {
        errors_.report(messages::library_is_written(name, *role));
        return;
    }
    if (contexts_.full()) {
        stop_with(messages::library_nested_too_deeply(name, contexts_.capacity()));
        return;
    }
    contexts_.push(library_context(libraries_.open(name), contexts_.top()));
    const std::string found = libraries_.found(name);
    contexts_.top().input_file_number = places_.add_file(found);
    if (line_map_) {
        line_map_->note_file(contexts_.top().input_file_number, found);
    }
}

bool MacroProcessor::start_next_subroutine() {
    if (requests_.all_taken()) {
        return false;
    }
    const std::string& name = requests_.take_next();
    current_place_ = requests_.last_taken_place();
    const auto first_body_line = macros_.look_up(name);
    if (!first_body_line) {
        errors_.report(messages::subroutine_not_found(name));
        return false;
    }
    if (line_map_) {
        line_map_->start_subroutine(requests_.last_taken_index());
    }
    budget_.start_line();
    Context subroutine = subroutine_context(*first_body_line, main_input_);
    subroutine.macro_first_line = *first_body_line;
    subroutine.called_at = current_place_;
    contexts_.push(std::move(subroutine));
    return true;
}

void MacroProcessor::stop_with(const Message& message) {
    errors_.report(message);
    stopped_ = true;
}

}  // namespace preprocessor
