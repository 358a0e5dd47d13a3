/*
 * Resolves each BASIC statement once, in the constructor, to its chain of source lines, then
 * answers breakpoint and step questions by scanning that table. The table is sorted by line and
 * ordinal, so one statement is found by binary search and the entry before it is the statement
 * before it in the program. Breakpoints compare a statement's levels with those of its
 * predecessor, steps with those of the statement the step starts from. Both rest on shared_levels.
 */
#include "debugger/program_places.h"

#include <algorithm>

#include "common/dialect.h"
#include "translator/statement_text.h"

namespace debugger {
namespace {

// The map lists a place's macro calls from the innermost out, so they are walked backwards. The
// line itself comes last with no macro, so the result has at least one level.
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
        // The line is counted before the macros are compared: two different calls on one line
        // share that line but nothing below it. {main:5 A, lib:2} and {main:5 B, lib:2} share 1,
        // although lib:2 stands in both.
        if (a[shared - 1].macro != b[shared - 1].macro) {
            break;
        }
    }
    return shared;
}

// The ordinal of the statement each part of the entry starts in, or none
// when the map or the line's text does not tell.
std::vector<int> ordinals_of_parts(const common::MapEntry& entry,
                                   const std::map<int, std::string>& line_texts) {
    const auto text = line_texts.find(entry.basic_number());
    // A line with a single part needs no ordinals: parts_of_statement takes an empty list to mean
    // that a statement stands at every part.
    if (entry.from.size() < 2 || text == line_texts.end()) {
        return {};
    }
    std::vector<int> ordinals;
    for (const common::MapPlace& part : entry.from) {
        // One part without a column discards the whole list, because it is read by part index and
        // must be either empty or as long as entry.from.
        if (part.column <= 0) {
            return {};
        }
        // Columns count from 1, offsets in the text from 0.
        ordinals.push_back(translator::statement_ordinal_at(
            text->second, static_cast<std::size_t>(part.column - 1), common::gw_basic().comments));
    }
    return ordinals;
}

// The parts a statement of a joined line stands at: those that start in
// the statement where the last part to start by it does (more than one
// where a part is comment), or every part when the ordinals are not known.
std::vector<std::size_t> parts_of_statement(const std::vector<int>& ordinals, std::size_t parts,
                                            int statement) {
    std::vector<std::size_t> own;
    // -1 means that no part starts by this statement; part 0 then stands in, so a line with parts
    // yields at least one. With ordinals {0, 2, 2}, statement 1 gets part 0 and statement 3 gets
    // parts 1 and 2.
    int starts_at = -1;
    for (const int ordinal : ordinals) {
        if (ordinal <= statement) {
            starts_at = std::max(starts_at, ordinal);
        }
    }
    for (std::size_t part = 0; part < parts; ++part) {
        if (ordinals.empty() || ordinals[part] == starts_at || (starts_at < 0 && part == 0)) {
            own.push_back(part);
        }
    }
    return own;
}

}  // namespace

ProgramPlaces::ProgramPlaces(const common::SourceMap& map,
                             const std::vector<std::pair<int, int>>& statements_per_line,
                             const std::set<int>& comment_lines,
                             const std::map<int, std::string>& line_texts) {
    for (const auto& [number, count] : statements_per_line) {
        const common::MapEntry* entry = map.find_numbered(number);
        // An entry without places counts as no entry, since the loop below takes the front of its
        // parts. Its statements are still kept, with no levels, and so appear in locations().
        if (entry != nullptr && entry->from.empty()) {
            entry = nullptr;
        }
        const std::vector<int> ordinals =
            entry != nullptr ? ordinals_of_parts(*entry, line_texts) : std::vector<int>{};
        const bool comment = comment_lines.count(number) != 0;
        for (int statement = 0; statement < count; ++statement) {
            std::vector<SourceLevel> levels;
            std::vector<SourceLine> parts;
            if (entry != nullptr) {
                // A statement of a joined line stands at the first of its
                // parts, and answers to each.
                const std::vector<std::size_t> own =
                    parts_of_statement(ordinals, entry->from.size(), statement);
                levels = levels_of_place(map, entry->from[own.front()]);
                for (const std::size_t part : own) {
                    parts.push_back(
                        {map.file_name(entry->from[part].file), entry->from[part].line});
                }
            }
            statements_.push_back({{number, statement}, levels, parts, comment});
        }
    }
    // find's binary search and the walk back by index in begins_run_at both depend on this order,
    // and order_ is copied only once it is settled.
    std::sort(statements_.begin(), statements_.end(),
              [](const Statement& a, const Statement& b) { return a.at < b.at; });
    for (const Statement& statement : statements_) {
        order_.push_back(statement.at);
    }
}

const ProgramPlaces::Statement* ProgramPlaces::find(Location at) const {
    // When the statement is absent, lower_bound gives the next one instead, hence the test for
    // equality before returning it.
    const auto found = std::lower_bound(
        statements_.begin(), statements_.end(), at,
        [](const Statement& statement, Location key) { return statement.at < key; });
    return found != statements_.end() && found->at == at ? &*found : nullptr;
}

const std::vector<SourceLevel>& ProgramPlaces::levels_of(Location at) const {
    // Static, so that the reference returned for an unknown statement stays valid.
    static const std::vector<SourceLevel> kNone;
    const Statement* statement = find(at);
    return statement != nullptr ? statement->levels : kNone;
}

// The level must be below levels.size(). Joined parts count only at the innermost level; further
// out, the call line alone decides.
bool ProgramPlaces::stands_at(const Statement& statement, std::size_t level,
                              const SourceLine& line) {
    if (statement.levels[level].where == line) {
        return true;
    }
    return level + 1 == statement.levels.size() &&
           std::find(statement.parts.begin(), statement.parts.end(), line) != statement.parts.end();
}

// A run begins where the statement and its predecessor part at this level or further out. After
// {main:5 A, lib:2}, the statement {main:5 A, lib:3} shares 1 level: it begins a run at level 1
// (lib:3) but not at level 0, so a breakpoint on main:5 does not stop there again.
bool ProgramPlaces::begins_run_at(std::size_t index, std::size_t level) const {
    const Statement& statement = statements_[index];
    if (statement.comment || level >= statement.levels.size()) {
        return false;
    }
    for (std::size_t before = index; before-- > 0;) {
        const Statement& previous = statements_[before];
        // Comments are passed over, so a label line between two statements of one source line does
        // not split their run.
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
            // At the innermost level each joined part is a candidate, so a breakpoint can be put
            // on any of the source lines that were joined.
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
                // A statement is listed once, even if several of its levels stand on the chosen
                // line.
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
    // Searched from the innermost level, so a line that occurs at several levels shows the most.
    // For {main:5, lib:2}, main:5 gives 1 and lib:2 gives 2.
    for (std::size_t level = statement->levels.size(); level-- > 0;) {
        if (stands_at(*statement, level, line)) {
            return level + 1;
        }
    }
    return statement->levels.size();
}

// Scans the whole program rather than the neighbours of from, so statements of the same line are
// found wherever they lie. Comment statements are included whatever their levels.
std::vector<Location> ProgramPlaces::sharing_levels(Location from, std::size_t depth,
                                                    bool exact) const {
    const std::vector<SourceLevel>& own = levels_of(from);
    std::vector<Location> sharing;
    // Without a source place there is nothing to compare, so the step runs through this one
    // statement.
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

// Compares all levels of the statement, not just those shown. From {main:5 A, lib:2}, a statement
// {main:5 A, lib:2 B, other:1} shares both levels but is one deeper, so exact leaves it out and
// the step can stop in B.
std::vector<Location> ProgramPlaces::step_in(Location from) const {
    return sharing_levels(from, levels_of(from).size(), true);
}

std::vector<Location> ProgramPlaces::step_out(Location from, std::size_t shown) const {
    // With one level shown there is no calling line to go out to. The depth then stays 1, because
    // depth 0 would match every statement.
    return sharing_levels(from, shown > 1 ? shown - 1 : shown, false);
}

// The starting levels are cut to those shown before comparing, so levels the user has not yet seen
// do not count as shared. From {main:5 A, lib:2} with 2 shown, a step to {main:5 A, lib:3} keeps 1
// and shows 2; a step to {main:6 B, other:1} keeps 0 and shows 1, the call line.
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
