#include "preprocessor/call_expander.h"

#include "preprocessor/context_factories.h"
#include "preprocessor/line_role.h"
#include "preprocessor/reference_substitution.h"

namespace preprocessor {

bool CallExpander::stop_past_budget() {
    stop_.stop_with({"line-expands-too-far", {ExpansionBudget::kMostCharactersForOneLine}});
    return false;
}

bool CallExpander::substitute(CurrentLine& line) {
    if (!substitute_references(line.text, contexts_.top().argument_base, arguments_,
                               substituted_)) {
        stop_.stop_with({"expansion-too-long", {kLongestExpansion}});
        return false;
    }
    line.text.swap(substituted_);
    return true;
}

// An expansion that would grow too long ends the run in order: its macro
// would only try again, each time copying a megabyte.
bool CallExpander::expand(const BodyStore::Line& line, std::string& text) {
    if (expand_references(line.references, contexts_.top().argument_base, arguments_, text)) {
        return spend_characters(text.size());
    }
    stop_.stop_with({"expansion-too-long", {kLongestExpansion}});
    return false;
}

char CallExpander::first_word_character(const BodyStore::Line& line) const {
    return preprocessor::first_word_character(line.references, contexts_.all().back().argument_base,
                                              arguments_);
}

// Held to the longest expansion and to the budget as an expansion into the
// line would be, whether written or not.
void CallExpander::expand_into_output(const BodyStore::Line& line, bool written) {
    const std::size_t base = contexts_.top().argument_base;
    const std::size_t length = expanded_length(line.references, base, arguments_);
    if (length > kLongestExpansion) {
        stop_.stop_with({"expansion-too-long", {kLongestExpansion}});
        return;
    }
    if (!spend_characters(length) || !written) {
        return;
    }
    if (output_.map() != nullptr) {
        // The map counts the LFs of the text, which is therefore built first.
        substituted_.resize(length + kSpareBytes);
        copy_expansion(line.references, base, arguments_, substituted_.data());
        substituted_.resize(length);
        output_.write_line(substituted_);
        return;
    }
    output_.write_line_in_place(length, kSpareBytes, [&](char* to) {
        copy_expansion(line.references, base, arguments_, to);
    });
}

// The column of the "$" of the call on the line, where that line is one of
// a file as it was read; 0 for a body line or one that substitution, a cut
// or a continuation changed.
int CallExpander::call_column(const CurrentLine& line, bool line_as_read) const {
    const std::size_t at = line.word_start;
    if (!line_as_read || contexts_.empty() || contexts_.all().back().kind != ContextKind::kFile ||
        at == 0 || at > line.text.size() || line.text[at - 1] != '$') {
        return 0;
    }
    return static_cast<int>(line.indent + at);
}

void CallExpander::call(const std::string& name, std::optional<std::size_t> first_body_line,
                        CurrentLine& line, bool line_as_read) {
    if (!first_body_line) {
        errors_.report({"macro-not-defined", {name}}, {}, call_column(line, line_as_read));
        return;
    }
    if (contexts_.full()) {
        stop_.stop_with({"macro-nested-too-deeply", {name, contexts_.capacity()}});
        return;
    }
    if (!budget_.spend_call()) {
        stop_.stop_with({"macro-expands-too-far", {name, ExpansionBudget::kMostCallsForOneLine}});
        return;
    }
    Context call = macro_call_context(*first_body_line, contexts_.top());
    call.macro_first_line = *first_body_line;
    call.called_at = place_.line();
    contexts_.push(std::move(call));
    const common::SourceLine call_place = place_.line();
    reading_arguments_ = true;
    warnings_.start_call();
    collect_arguments(name, line);
    const Context& pushed = contexts_.top();
    const BodyStore::Line& first = bodies_.line(*first_body_line);
    const std::size_t given = pushed.argument_top - pushed.argument_base;
    warnings_.warn_of_unused_arguments(name, first.highest_argument, given, call_place);
    // A body that tests its arguments with $if takes calls that leave some
    // out.
    if (!first.tests_arguments) {
        warnings_.warn_of_missing_arguments(name, first.highest_argument, given, call_place);
    }
    reading_arguments_ = false;
}

void CallExpander::collect_arguments(const std::string& name, CurrentLine& line) {
    for (;;) {
        const bool continued = line.continued;
        push_words_of(line);
        // The call's own context is on top, and every context knows its
        // input file.
        common::SourceTextReader& file = *contexts_.topmost_file();
        if (!continued || !file.has_line()) {
            return;
        }
        read_source_line(file, line);
        place_.note_file_line(contexts_, file);
        if (line.cut) {
            warnings_.report_cut_line(std::string(kCallPrefix) + name, LineRole::Kind::kMacroCall);
        }
    }
}

// The text the words stand in is held once for all of them.
void CallExpander::push_words_of(CurrentLine& line) {
    std::string_view word = next_word_view(line);
    // An empty word between separators is an argument; the end of the line
    // is not.
    if (line.word_start > line.effective_length) {
        return;
    }
    const std::size_t held_from = line.word_start - 1;
    const std::string_view held = std::string_view(line.text).substr(held_from);
    arguments_.hold(held);
    // Only a word with a parenthesis can be unbalanced, and most lines have
    // none: two searches of the line spare a scan of each word.
    const bool may_be_unbalanced =
        held.find('(') != std::string_view::npos || held.find(')') != std::string_view::npos;
    do {
        contexts_.top().argument_top =
            arguments_.push_held(line.word_start - 1 - held_from, word.size());
        if (may_be_unbalanced) {
            warnings_.warn_if_unbalanced(word);
        }
        word = next_word_view(line);
    } while (line.word_start <= line.effective_length);
}

}  // namespace preprocessor
