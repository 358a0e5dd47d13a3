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

// How many levels, from the outermost, two statements share: the same line
// on each, and on each but the last compared the same macro called there.
std::size_t shared_levels(const std::vector<SourceLevel>& a, const std::vector<SourceLevel>& b) {
    std::size_t shared = 0;
    while (shared < a.size() && shared < b.size() && a[shared].where == b[shared].where) {
        ++shared;
        if (a[shared - 1].macro != b[shared - 1].macro) {
            break;
        }
    }
    return shared;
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
            statements_.push_back({{number, statement}, levels, parts, comment});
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

bool ProgramPlaces::stands_at(const Statement& statement, std::size_t level,
                              const SourceLine& line) {
    if (statement.levels[level].where == line) {
        return true;
    }
    return level + 1 == statement.levels.size() &&
           std::find(statement.parts.begin(), statement.parts.end(), line) != statement.parts.end();
}

bool ProgramPlaces::begins_run_at(std::size_t index, std::size_t level) const {
    const Statement& statement = statements_[index];
    if (statement.comment || level >= statement.levels.size()) {
        return false;
    }
    for (std::size_t before = index; before-- > 0;) {
        const Statement& previous = statements_[before];
        if (previous.comment) {
            continue;
        }
        return shared_levels(previous.levels, statement.levels) <= level;
    }
    return true;
}

std::optional<BreakpointPlaces> ProgramPlaces::breakpoint(const SourceLine& asked) const {
    std::optional<int> line;
    for (std::size_t index = 0; index < statements_.size(); ++index) {
        const Statement& statement = statements_[index];
        for (std::size_t level = 0; level < statement.levels.size(); ++level) {
            if (!begins_run_at(index, level)) {
                continue;
            }
            std::vector<SourceLine> places = {statement.levels[level].where};
            if (level + 1 == statement.levels.size()) {
                places = statement.parts;
            }
            for (const SourceLine& place : places) {
                if (place.file == asked.file && place.line >= asked.line &&
                    (!line || place.line < *line)) {
                    line = place.line;
                }
            }
        }
    }
    if (!line) {
        return std::nullopt;
    }
    BreakpointPlaces places{*line, {}};
    const SourceLine chosen{asked.file, *line};
    for (std::size_t index = 0; index < statements_.size(); ++index) {
        const Statement& statement = statements_[index];
        for (std::size_t level = 0; level < statement.levels.size(); ++level) {
            if (begins_run_at(index, level) && stands_at(statement, level, chosen)) {
                places.at.push_back(statement.at);
                break;
            }
        }
    }
    return places;
}

std::size_t ProgramPlaces::levels_shown_at(Location at, const SourceLine& line) const {
    const Statement* statement = find(at);
    if (statement == nullptr) {
        return 0;
    }
    for (std::size_t level = statement->levels.size(); level-- > 0;) {
        if (stands_at(*statement, level, line)) {
            return level + 1;
        }
    }
    return statement->levels.size();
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
        const bool same = shared_levels(statement.levels, own) >= depth &&
                          (!exact || statement.levels.size() == own.size());
        if (statement.comment || same) {
            sharing.push_back(statement.at);
        }
    }
    return sharing;
}

std::vector<Location> ProgramPlaces::step_over(Location from, std::size_t shown) const {
    return sharing_levels(from, shown, false);
}

std::vector<Location> ProgramPlaces::step_in(Location from) const {
    return sharing_levels(from, levels_of(from).size(), true);
}

std::vector<Location> ProgramPlaces::step_out(Location from, std::size_t shown) const {
    return sharing_levels(from, shown > 1 ? shown - 1 : shown, false);
}

std::size_t ProgramPlaces::levels_shown_after_step(Location from, std::size_t shown,
                                                   Location to) const {
    const std::vector<SourceLevel>& before = levels_of(from);
    const std::vector<SourceLevel>& after = levels_of(to);
    const std::size_t kept = std::min(
        shared_levels(std::vector<SourceLevel>(
                          before.begin(), before.begin() + static_cast<std::ptrdiff_t>(
                                                               std::min(shown, before.size()))),
                      after),
        after.size());
    return std::min(kept + 1, after.size());
}

}  // namespace debugger
