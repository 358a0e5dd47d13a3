#include "debugger/program_places.h"

#include <algorithm>

namespace debugger {
namespace {

std::vector<SourceLevel> levels_of_place(const common::SourceMap& map,
                                         const common::MapPlace& place) {
    std::vector<SourceLevel> levels;
    for (auto call = place.calls.rbegin(); call != place.calls.rend(); ++call) {
        levels.push_back({{map.file_name(call->file), call->line}, call->macro});
    }
    levels.push_back({{map.file_name(place.file), place.line}, ""});
    return levels;
}

}  // namespace

ProgramPlaces::ProgramPlaces(const common::SourceMap& map,
                             const std::vector<std::pair<int, int>>& statements_per_line,
                             const std::set<int>& comment_lines) {
    for (const auto& [number, count] : statements_per_line) {
        std::vector<SourceLevel> levels;
        std::vector<SourceLine> parts;
        if (const common::MapEntry* entry = map.find_numbered(number);
            entry != nullptr && !entry->from.empty()) {
            // A joined line is one statement written over several source
            // lines: it stands at its first, and answers to each.
            levels = levels_of_place(map, entry->from.front());
            for (const common::MapPlace& part : entry->from) {
                parts.push_back({map.file_name(part.file), part.line});
            }
        }
        const bool comment = comment_lines.count(number) != 0;
        for (int statement = 0; statement < count; ++statement) {
            Statement made{{number, statement}, levels, parts, false, comment};
            made.begins_run = !comment && !levels.empty() &&
                              (statements_.empty() || statements_.back().levels != levels);
            statements_.push_back(std::move(made));
        }
    }
    std::sort(statements_.begin(), statements_.end(),
              [](const Statement& a, const Statement& b) { return a.at < b.at; });
    for (const Statement& statement : statements_) {
        order_.push_back(statement.at);
    }
}

const ProgramPlaces::Statement* ProgramPlaces::find(Location at) const {
    const auto found = std::lower_bound(
        statements_.begin(), statements_.end(), at,
        [](const Statement& statement, Location key) { return statement.at < key; });
    return found != statements_.end() && found->at == at ? &*found : nullptr;
}

const std::vector<SourceLevel>& ProgramPlaces::levels_of(Location at) const {
    static const std::vector<SourceLevel> kNone;
    const Statement* statement = find(at);
    return statement != nullptr ? statement->levels : kNone;
}

std::optional<BreakpointPlaces> ProgramPlaces::breakpoint(const SourceLine& asked) const {
    std::optional<int> line;
    for (const Statement& statement : statements_) {
        for (const SourceLine& part : statement.parts) {
            if (statement.begins_run && part.file == asked.file && part.line >= asked.line &&
                (!line || part.line < *line)) {
                line = part.line;
            }
        }
    }
    if (!line) {
        return std::nullopt;
    }
    BreakpointPlaces places{*line, {}};
    const SourceLine chosen{asked.file, *line};
    for (const Statement& statement : statements_) {
        if (statement.begins_run && std::find(statement.parts.begin(), statement.parts.end(),
                                              chosen) != statement.parts.end()) {
            places.at.push_back(statement.at);
        }
    }
    return places;
}

std::vector<Location> ProgramPlaces::sharing_levels(Location from, std::size_t depth,
                                                    bool exact) const {
    const std::vector<SourceLevel>& own = levels_of(from);
    std::vector<Location> sharing;
    if (own.empty()) {
        sharing.push_back(from);
        return sharing;
    }
    for (const Statement& statement : statements_) {
        if (statement.comment) {
            sharing.push_back(statement.at);
            continue;
        }
        const std::vector<SourceLevel>& levels = statement.levels;
        if (levels.size() < depth || (exact && levels.size() != own.size())) {
            continue;
        }
        // The macro named on the last level compared is the one the line
        // calls, not where it stands: compare places only there.
        bool same = true;
        for (std::size_t level = 0; level < depth && same; ++level) {
            same = levels[level].where == own[level].where &&
                   (level + 1 == depth || levels[level].macro == own[level].macro);
        }
        if (same) {
            sharing.push_back(statement.at);
        }
    }
    return sharing;
}

std::vector<Location> ProgramPlaces::step_over(Location from) const {
    return sharing_levels(from, levels_of(from).size(), false);
}

std::vector<Location> ProgramPlaces::step_in(Location from) const {
    return sharing_levels(from, levels_of(from).size(), true);
}

std::vector<Location> ProgramPlaces::step_out(Location from) const {
    const std::size_t depth = levels_of(from).size();
    return sharing_levels(from, depth > 1 ? depth - 1 : depth, false);
}

}  // namespace debugger
