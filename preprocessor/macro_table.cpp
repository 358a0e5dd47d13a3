#include "preprocessor/macro_table.h"

#include "common/fold_case.h"
#include "preprocessor/macro_source_reader.h"

namespace preprocessor {

std::size_t BodyStore::store(std::string text) {
    Line line;
    line.has_reference = text.find('[') != std::string::npos;
    if (line.has_reference) {
        line.references = plan_references(text);
    }
    // A first word without "[" stays the same whatever the references bring
    // in after it, unless a quote in it could find its partner there.
    CurrentLine scan;
    scan.text = text;
    const std::string_view word = next_word_view(scan);
    const bool first_word_fixed =
        word.find('[') == std::string_view::npos && word.find('"') == std::string_view::npos;
    line.plain = first_word_fixed && (word.empty() || word[0] != '$') &&
                 !common::equals_folded(word, "macro") && !common::equals_folded(word, "library");
    line.text = std::move(text);
    lines_.push_back(std::move(line));
    return lines_.size();
}

void BodyStore::store_end() {
    Line end;
    end.is_end = true;
    lines_.push_back(std::move(end));
}

std::optional<std::size_t> MacroTable::look_up(const std::string& name) const {
    const auto found = index_.find(name);
    if (found == index_.end()) {
        return std::nullopt;
    }
    return entries_[found->second].first_body_line;
}

void MacroTable::define(const std::string& name, std::size_t first_body_line) {
    const auto [found, added] = index_.emplace(name, entries_.size());
    if (!added) {
        entries_[found->second].first_body_line = first_body_line;
        return;
    }
    entries_.push_back({name, first_body_line});
}

}  // namespace preprocessor
