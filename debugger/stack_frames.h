#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "debugger/program_places.h"

namespace debugger {

// A frame of the stack as the user sees it: what it is named after, the
// source line it stands at, and the statement there.
struct StackFrame {
    std::string name;
    SourceLine where;
    Location at;
};

// The lines of a BASIC program as written (number and all, without the
// line end), by number.
std::map<int, std::string> numbered_lines(const std::string& text);

// The lines of the BASIC program by number, to name the routine a GOSUB
// calls after the label line kirn writes before it ("5   'hello").
class RoutineNames {
  public:
    // text: the BASIC program as written, one numbered line each.
    explicit RoutineNames(const std::string& text);

    // The routine the GOSUB at that statement calls, or the one the
    // statement stands in: the nearest label line before it.
    std::string called_at(Location call) const;
    std::string around(int line) const;
    // The lines that hold only a comment.
    std::set<int> comment_lines() const;

    static constexpr const char* kMain = "<main>";

  private:
    std::map<int, std::string> lines_;
};

// Innermost first: the statement's first `shown` levels, each macro
// expansion a frame, then the same for each active GOSUB's call
// (gosub_calls innermost first) with all of its levels; the outermost
// routine is the main program.
std::vector<StackFrame> stack_frames(const ProgramPlaces& places, const RoutineNames& names,
                                     Location current, std::size_t shown,
                                     const std::vector<Location>& gosub_calls);

}  // namespace debugger
