#include "preprocessor/macro_table.h"

namespace preprocessor {

std::size_t BodyStore::store(std::string text) {
    lines_.push_back({std::move(text), false});
    return lines_.size();
}

void BodyStore::store_end() {
    lines_.push_back({std::string(), true});
}

std::optional<std::size_t> MacroTable::look_up(const std::string& name) const {
    for (const Entry& entry : entries_) {
        if (entry.name == name) {
            return entry.first_body_line;
        }
    }
    return std::nullopt;
}

void MacroTable::define(const std::string& name, std::size_t first_body_line) {
    for (Entry& entry : entries_) {
        if (entry.name == name) {
            entry.first_body_line = first_body_line;
            return;
        }
    }
    entries_.push_back({name, first_body_line});
}

}  // namespace preprocessor
