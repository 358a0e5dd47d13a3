#include "preprocessor/macro_processor.h"

#include "common/dialogue.h"
#include "common/fold_case.h"

namespace preprocessor {
namespace {

constexpr char kDirectivePrefix = '$';
constexpr char kSubroutinePrefix[] = "$$";

}  // namespace

MacroProcessor::MacroProcessor(common::SourceTextReader& main_input, common::TextFileWriter& output,
                               LibraryFiles& libraries, ErrorReporter& errors)
    : main_input_(main_input), output_(output), libraries_(libraries), errors_(errors) {}

void MacroProcessor::run() {
    Context main_context;
    main_context.kind = ContextKind::kFile;
    main_context.file = &main_input_;
    contexts_.push(std::move(main_context));

    while (!stopped_) {
        if (contexts_.empty()) {
            if (!start_next_subroutine()) {
                break;
            }
            continue;
        }
        Context& top = contexts_.top();
        if (context_has_ended(top)) {
            end_context();
            continue;
        }
        take_next_line(top);
        handle_line();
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

bool MacroProcessor::context_has_ended(const Context& context) {
    if (context.kind == ContextKind::kFile) {
        return !context.file->has_line();
    }
    return bodies_.is_end(context.next_line);
}

void MacroProcessor::take_next_line(Context& context) {
    if (context.kind == ContextKind::kFile) {
        current_ = read_source_line(*context.file);
    } else {
        current_ = stored_line(bodies_.text(context.next_line));
        ++context.next_line;
    }
}

void MacroProcessor::end_context() {
    arguments_.release_above(contexts_.top().argument_base);
    contexts_.pop();  // a library file closes with its context
}

// Handle line: verbatim lines are copied, short lines dropped, and every
// other line is substituted and dispatched on its folded first word.
void MacroProcessor::handle_line() {
    if (current_.verbatim) {
        if (reading_main_input()) {
            write_line(current_.text);
        }
        return;
    }
    if (current_.effective_length < 2) {
        return;
    }
    current_.text = substitute_references(current_.text, contexts_.top().argument_base, arguments_);
    current_.effective_length = current_.text.size();
    const std::string word = common::fold_case(next_word(current_));

    if (word == "$if") {
        evaluate_condition(current_, output_switch_, errors_);
    } else if (word == "$else") {
        output_switch_.invert();
    } else if (word == "$end") {
        output_switch_.switch_on();
    } else if (word.starts_with(kSubroutinePrefix)) {
        requests_.request(word.substr(2));
    } else if (!word.empty() && word[0] == kDirectivePrefix) {
        if (output_switch_.on()) {
            call_macro(word.substr(1));
        }
    } else if (word == "macro") {
        define_macro();
    } else if (word == "library") {
        open_library();
    } else if (reading_main_input() && output_switch_.on()) {
        write_line(current_.text);
    }
}

// macro name ... endm: the lines up to the first "endm" line of the current
// input file become the body, without verbatim lines and unexpanded. Reading
// stops at the end of the file as well.
void MacroProcessor::define_macro() {
    const std::string name = common::fold_case(next_word(current_));
    macros_.define(name, bodies_.count() + 1);
    common::SourceTextReader& file = current_input_file();
    while (file.has_line()) {
        CurrentLine line = read_source_line(file);
        CurrentLine first_word_scan = line;
        if (common::fold_case(next_word(first_word_scan)) == "endm") {
            break;
        }
        if (!line.verbatim) {
            bodies_.store(std::move(line.text));
        }
    }
    bodies_.store_end();
}

// $name arguments: pushes a context for the body with the words after the
// name, on this line and its continuation lines, as arguments.
void MacroProcessor::call_macro(const std::string& name) {
    const auto first_body_line = macros_.look_up(name);
    if (!first_body_line) {
        errors_.report(messages::macro_not_defined(name));
        return;
    }
    if (refuse_push(messages::macro_nested_too_deeply(name))) {
        return;
    }
    Context context;
    context.kind = ContextKind::kMacro;
    context.next_line = *first_body_line;
    context.argument_base = contexts_.top().argument_top;
    context.argument_top = context.argument_base;
    contexts_.push(std::move(context));
    collect_arguments();
}

void MacroProcessor::collect_arguments() {
    for (;;) {
        const bool continued = current_.continued;
        std::string word = next_word(current_);
        // An empty word between separators is an argument; the end of the
        // line is not.
        while (current_.word_start <= current_.effective_length) {
            contexts_.top().argument_top = arguments_.push(std::move(word));
            word = next_word(current_);
        }
        common::SourceTextReader& file = current_input_file();
        if (!continued || !file.has_line()) {
            return;
        }
        current_ = read_source_line(file);
    }
}

// library name: reads the file's definitions and requests in place; nothing
// of it reaches the output.
void MacroProcessor::open_library() {
    const std::string word = next_word(current_);
    if (word.empty()) {
        return;
    }
    const std::string name = common::default_extension(word, kLibraryExtension);
    if (!libraries_.present(name)) {
        errors_.report(messages::library_not_found(name));
        return;
    }
    if (libraries_.is_output(name)) {
        library_named_output_ = true;
        errors_.report(messages::library_is_output(name));
        return;
    }
    if (refuse_push(messages::library_nested_too_deeply(name))) {
        return;
    }
    Context context;
    context.kind = ContextKind::kFile;
    context.library = libraries_.open(name);
    context.file = context.library.get();
    context.argument_base = contexts_.top().argument_top;
    context.argument_top = context.argument_base;
    contexts_.push(std::move(context));
}

bool MacroProcessor::start_next_subroutine() {
    if (requests_.all_taken()) {
        return false;
    }
    const std::string& name = requests_.take_next();
    const auto first_body_line = macros_.look_up(name);
    if (!first_body_line) {
        errors_.report(messages::subroutine_not_found(name));
        return false;
    }
    Context context;
    context.kind = ContextKind::kMacro;
    context.next_line = *first_body_line;
    contexts_.push(std::move(context));
    return true;
}

bool MacroProcessor::refuse_push(const std::string& message) {
    if (!contexts_.full()) {
        return false;
    }
    errors_.report(message);
    stopped_ = true;
    return true;
}

}  // namespace preprocessor
