#pragma once

#include <compare>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/source_map.h"

namespace debugger {

// A place in the BASIC program as the bridge names it: the line number as
// written and the statement's ordinal in that line, from 0.
struct Location {
    int line = 0;
    int statement = 0;

    friend auto operator<=>(const Location&, const Location&) = default;
};

// A line of a source file, the file by its absolute name.
struct SourceLine {
    std::string file;
    int line = 0;

    friend bool operator==(const SourceLine&, const SourceLine&) = default;
};

// One level of where a statement came from: the source line, and the macro
// whose call on that line led to the next level ("" on the innermost).
struct SourceLevel {
    SourceLine where;
    std::string macro;

    friend bool operator==(const SourceLevel&, const SourceLevel&) = default;
};

// Where a breakpoint stands: the source line that makes BASIC (the one
// asked for, or the next that does) and every statement that begins it.
struct BreakpointPlaces {
    int line = 0;
    std::vector<Location> at;
};

// Between the lines the user wrote and the statements the bridge runs,
// from the composed map (names absolute) and each BASIC line's number of
// statements. A statement's levels run outermost first: the macro call in
// the main source, then each macro body line, then the line itself.
class ProgramPlaces {
  public:
    // comment_lines: the lines that hold only a comment (kirn's label lines
    // among them), which no breakpoint stands on and every step runs through.
    // line_texts: each BASIC line as written, by number, where the map tells
    // the column of each part of a joined line: each statement then stands
    // at its own part. Without them it stands at the line's first part.
    ProgramPlaces(const common::SourceMap& map,
                  const std::vector<std::pair<int, int>>& statements_per_line,
                  const std::set<int>& comment_lines = {},
                  const std::map<int, std::string>& line_texts = {});

    // Outermost first; empty for a statement the map has no place for.
    const std::vector<SourceLevel>& levels_of(Location at) const;

    // The statements where a breakpoint on the line stops: at each level
    // (a macro call line stops where its expansion begins), those that
    // begin a run of statements from the line, in every expansion of it.
    // A line that makes no BASIC moves to the next line of its file that
    // does; none after it: nullopt.
    std::optional<BreakpointPlaces> breakpoint(const SourceLine& asked) const;
    // How many levels a stop at the line shows of the statement: down to
    // the deepest that stands at the line; all when none does.
    std::size_t levels_shown_at(Location at, const SourceLine& line) const;

    // A stop shows the first `shown` levels of its statement: a step that
    // reaches a macro expansion stops at the call line, and a step in then
    // goes on into it. The statements a step runs through without
    // stopping: step over, the rest of the shown line with every expansion
    // it calls; step in, the rest of the line at its own level only; step
    // out, the rest of the line that called the shown macro.
    std::vector<Location> step_over(Location from, std::size_t shown) const;
    std::vector<Location> step_in(Location from) const;
    std::vector<Location> step_out(Location from, std::size_t shown) const;
    // The levels the stop after a step shows: those it shares with where
    // the step began, and one more.
    std::size_t levels_shown_after_step(Location from, std::size_t shown, Location to) const;

    // The statements of the program in order.
    const std::vector<Location>& locations() const { return order_; }

  private:
    struct Statement {
        Location at;
        std::vector<SourceLevel> levels;
        std::vector<SourceLine> parts;  // the innermost line of each joined part
        bool comment = false;
    };

    // The statements whose first `depth` levels are those of from's; with
    // exact, only those with no level deeper.
    std::vector<Location> sharing_levels(Location from, std::size_t depth, bool exact) const;
    // Whether the statement (by its index) is the first of a run at that
    // level: the one before it came from elsewhere there.
    bool begins_run_at(std::size_t index, std::size_t level) const;
    static bool stands_at(const Statement& statement, std::size_t level, const SourceLine& line);
    const Statement* find(Location at) const;

    std::vector<Statement> statements_;
    std::vector<Location> order_;
};

}  // namespace debugger
