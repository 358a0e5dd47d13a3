/*
 * Leads from a macro name to a place, and from the place to the number of its body's first line in
 * the store. Storing a line settles in advance what its first word and references allow, so a call
 * line can hold a place before the macro is defined. A body's lines must be stored before
 * note_arguments_named sums them up on the first one.
 */
#include "preprocessor/macro_table.h"

#include <algorithm>

#include "common/fold_case.h"
#include "preprocessor/line_role.h"
#include "preprocessor/macro_source_reader.h"

namespace preprocessor {

std::optional<std::size_t> MacroTable::look_up(const std::string& name) const {
    const auto found = entries_.find(name);
    if (found == entries_.end()) {
        return std::nullopt;
    }
    return look_up(found->second);
}

MacroTable::Entry MacroTable::entry_for(const std::string& name) {
    // The size is the next free place, taken only by a new name: with two names known, a third
    // gets 2, and the push keeps the list in step.
    const auto [place, added] = entries_.try_emplace(name, first_body_lines_.size());
    if (added) {
        first_body_lines_.push_back(kNotDefined);
    }
    return place->second;
}

std::string MacroTable::name_of_body(std::size_t first_body_line) const {
    for (const auto& [name, entry] : entries_) {
        if (first_body_lines_[entry] == first_body_line) {
            return name;
        }
    }
    return {};
}

void MacroTable::define(const std::string& name, std::size_t first_body_line) {
    // A redefined name keeps its place, so call lines stored earlier reach the new body.
    first_body_lines_[entry_for(name)] = first_body_line;
}

void BodyStore::store(std::string text, MacroTable& macros, common::SourceLine defined_at) {
    Line line;
    line.defined_at = defined_at;
    line.has_reference = may_hold_references(text);
    if (line.has_reference) {
        line.references = plan_references(text);
    }
    // A first word without "[" stays the same whatever the references bring
    // in after it, unless a quote in it could find its partner there.
    CurrentLine scan;
    scan.text = std::move(text);
    const std::string_view word = next_word_view(scan);
    line.first_word_fixed = !may_hold_references(word) && word.find('"') == std::string_view::npos;
    const LineRole role = role_of_first_word(word);
    line.plain = line.first_word_fixed && role.only_written();
    line.tests_reference =
        line.first_word_fixed && role.kind == LineRole::Kind::kIf && line.has_reference;
    if (line.first_word_fixed && role.kind == LineRole::Kind::kMacroCall) {
        std::string name = common::fold_case(role.name);
        const MacroTable::Entry entry = macros.entry_for(name);
        // For "$foo a" the word starts at 1 and the scan stops at 5, from where the next search
        // finds the argument.
        line.call = StoredCall{std::move(name), entry, scan.scan_position, scan.word_start};
    }
    // word is a view into this text, so the text moves out only after the last use of word.
    line.text = std::move(scan.text);
    lines_.push_back(std::move(line));
}

void BodyStore::note_arguments_named(std::size_t first_line) {
    std::size_t highest = 0;
    bool tests = false;
    for (std::size_t number = first_line; number <= lines_.size(); ++number) {
        const Line& line = lines_[number - 1];
        if (line.is_end) {
            break;
        }
        tests = tests || line.tests_reference;
        for (const ReferencePlan::Reference& reference : line.references.references) {
            if (!reference.whole_number || reference.whole_value == 0) {
                // This ends the current line's references only. Later lines are still read for
                // their tests, and max cannot lower kAnyArgument, the largest size_t.
                highest = kAnyArgument;
                break;
            }
            highest = std::max(highest, reference.whole_value);
        }
    }
    // An empty body has its end line here, which gets 0 and false.
    if (first_line <= lines_.size()) {
        lines_[first_line - 1].highest_argument = highest;
        lines_[first_line - 1].tests_arguments = tests;
    }
}

void BodyStore::store_end() {
    Line end;
    end.is_end = true;
    lines_.push_back(std::move(end));
}

}  // namespace preprocessor
