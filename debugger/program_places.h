#pragma once

#include <compare>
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
    ProgramPlaces(const common::SourceMap& map,
                  const std::vector<std::pair<int, int>>& statements_per_line,
                  const std::set<int>& comment_lines = {});

    // Outermost first; empty for a statement the map has no place for.
    const std::vector<SourceLevel>& levels_of(Location at) const;

    // The statements where a breakpoint on the line stops: those that
    // begin a run of statements from it, in every expansion of it. A line
    // that makes no BASIC moves to the next line of its file that does;
    // none after it: nullopt.
    std::optional<BreakpointPlaces> breakpoint(const SourceLine& asked) const;

    // The statements a step runs through without stopping. Step over: the
    // rest of the line, with every macro expansion it calls. Step in: the
    // rest of the line at its own level only. Step out: the rest of the
    // line that called the macro the statement came from, at its level and
    // deeper; the rest of the line itself when it came from no macro.
    std::vector<Location> step_over(Location from) const;
    std::vector<Location> step_in(Location from) const;
    std::vector<Location> step_out(Location from) const;

    // The statements of the program in order.
    const std::vector<Location>& locations() const { return order_; }

  private:
    struct Statement {
        Location at;
        std::vector<SourceLevel> levels;
        std::vector<SourceLine> parts;  // the innermost line of each joined part
        bool begins_run = false;        // the statement before came from elsewhere
        bool comment = false;
    };

    // The statements whose first `depth` levels are those of from's; with
    // exact, only those with no level deeper.
    std::vector<Location> sharing_levels(Location from, std::size_t depth, bool exact) const;
    const Statement* find(Location at) const;

    std::vector<Statement> statements_;
    std::vector<Location> order_;
};

}  // namespace debugger
