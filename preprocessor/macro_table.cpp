#include "preprocessor/macro_table.h"

#include "preprocessor/line_role.h"
#include "preprocessor/macro_source_reader.h"

namespace preprocessor {

void BodyStore::store(std::string text) {
    Line line;
    line.has_reference = may_hold_references(text);
    if (line.has_reference) {
        line.references = plan_references(text);
    }
    // A first word without "[" stays the same whatever the references bring
    // in after it, unless a quote in it could find its partner there.
    CurrentLine scan;
    scan.text = std::move(text);
    const std::string_view word = next_word_view(scan);
    const bool first_word_fixed =
        !may_hold_references(word) && word.find('"') == std::string_view::npos;
    line.plain = first_word_fixed && role_of_first_word(word).only_written();
    line.text = std::move(scan.text);
    lines_.push_back(std::move(line));
}

void BodyStore::store_end() {
    Line end;
    end.is_end = true;
    lines_.push_back(std::move(end));
}

std::optional<std::size_t> MacroTable::look_up(const std::string& name) const {
    const auto found = first_body_lines_.find(name);
    if (found == first_body_lines_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void MacroTable::define(const std::string& name, std::size_t first_body_line) {
    first_body_lines_.insert_or_assign(name, first_body_line);
}

}  // namespace preprocessor
