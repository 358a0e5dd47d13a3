/*
 * Builds the user's stack from the current statement and the active GOSUB calls. Each of these
 * statements is expanded through ProgramPlaces into one frame per source level, so macro
 * expansions appear as calls of their own. RoutineNames supplies the name of the outermost frame
 * of each group, from the GOSUB's target or else from the nearest label. It works on line texts
 * stripped of their numbers, which numbered_lines splits from the program.
 */
#include "debugger/stack_frames.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace debugger {
namespace {

// Tabs are left in place; text of blanks alone becomes empty.
std::string without_blanks_around(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) {
        text.pop_back();
    }
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ') {
        ++start;
    }
    return text.substr(start);
}

// "'name" as kirn writes a label: one word after the quote.
std::string label_in(const std::string& text) {
    // "'hello" gives "hello"; a lone quote or a comment of several words gives "", which means no
    // label.
    if (text.size() < 2 || text.front() != '\'') {
        return "";
    }
    const std::string name = text.substr(1);
    return name.find_first_of(" \t") == std::string::npos ? name : "";
}

// The cast is needed because isalpha is undefined for negative char values.
bool is_letter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// The target of the line's one GOSUB, or 0 when it has none or several
// (IF ... THEN GOSUB 10 ELSE GOSUB 20, ON ... GOSUB: the routine is told
// from where the program went instead).
int gosub_target(const std::string& text) {
    std::string upper;
    for (const char c : text) {
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const std::size_t at = upper.find("GOSUB");
    // A letter just before the word means it is the tail of a longer name, not the statement.
    if (at == std::string::npos || upper.find("GOSUB", at + 1) != std::string::npos ||
        (at > 0 && is_letter(upper[at - 1]))) {
        return 0;
    }
    std::size_t digits = at + 5;
    while (digits < upper.size() && upper[digits] == ' ') {
        ++digits;
    }
    // Stays 0 when no digit follows, which callers read as no known target.
    int target = 0;
    while (digits < upper.size() && std::isdigit(static_cast<unsigned char>(upper[digits]))) {
        target = target * 10 + (upper[digits] - '0');
        ++digits;
    }
    // A comma after the number marks a list of targets: "ON X GOSUB 10,20" gives 0, "GOSUB 100"
    // gives 100.
    return digits < upper.size() && upper[digits] == ',' ? 0 : target;
}

}  // namespace

// Lines that do not begin with a digit are left out, and a repeated number keeps its last line.
std::map<int, std::string> numbered_lines(const std::string& text) {
    std::map<int, std::string> numbered;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // getline removes only the line feed, so a file with CR LF ends would keep the CR.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::size_t digits = 0;
        int number = 0;
        while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) {
            number = number * 10 + (line[digits] - '0');
            ++digits;
        }
        if (digits > 0) {
            numbered[number] = std::move(line);
        }
    }
    return numbered;
}

RoutineNames::RoutineNames(const std::string& text) {
    for (const auto& [number, line] : numbered_lines(text)) {
        // A line of digits alone has no other character to find; the minimum then gives its
        // length, and substr yields "" instead of throwing. "5   'hello" is stored as "'hello".
        const std::size_t digits = std::min(line.find_first_not_of("0123456789"), line.size());
        lines_[number] = without_blanks_around(line.substr(digits));
    }
}

std::string RoutineNames::around(int line) const {
    // upper_bound starts just past the line, so the first step back lands on the line itself if it
    // exists. A GOSUB that targets the label line thus gets that label.
    for (auto at = lines_.upper_bound(line); at != lines_.begin();) {
        --at;
        if (std::string name = label_in(at->second); !name.empty()) {
            return name;
        }
    }
    return "line " + std::to_string(line);
}

std::set<int> RoutineNames::comment_lines() const {
    std::set<int> comments;
    for (const auto& [number, text] : lines_) {
        std::string word = text.substr(0, 3);
        for (char& c : word) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        // A number with nothing after it counts as a comment too, and REM is matched in either
        // case.
        if (text.empty() || text.front() == '\'' || word == "REM") {
            comments.insert(number);
        }
    }
    return comments;
}

std::string RoutineNames::called_at(Location call) const {
    const auto line = lines_.find(call.line);
    if (line == lines_.end()) {
        return "";
    }
    const int target = gosub_target(line->second);
    // A target that is not a line of the program is treated as unknown, and stack_frames then
    // falls back on where the program went.
    if (target == 0 || lines_.find(target) == lines_.end()) {
        return "";
    }
    return around(target);
}

// The routine at each level is the one called by gosub_calls at the same index, while at is the
// statement inside it. With one call to hello, and the current statement in macro A expanded there
// with both levels shown, the frames are "$A", "hello", "<main>".
std::vector<StackFrame> stack_frames(const ProgramPlaces& places, const RoutineNames& names,
                                     Location current, std::size_t shown,
                                     const std::vector<Location>& gosub_calls) {
    std::vector<StackFrame> frames;
    Location at = current;
    for (std::size_t level = 0; level <= gosub_calls.size(); ++level) {
        std::string routine = RoutineNames::kMain;
        if (level < gosub_calls.size()) {
            routine = names.called_at(gosub_calls[level]);
            if (routine.empty()) {
                routine = names.around(at.line);
            }
        }
        const std::vector<SourceLevel>& levels = places.levels_of(at);
        // A statement without a source place still gets a frame, with an empty line, so no routine
        // drops out of the stack. The loop below then adds nothing.
        if (levels.empty()) {
            frames.push_back({routine, {}, at});
        }
        // Only the current statement is cut to the shown levels.
        const std::size_t used = level == 0 ? std::min(shown, levels.size()) : levels.size();
        for (std::size_t index = used; index-- > 0;) {
            // A level holds the macro that leads to the next one, so a frame takes its name from
            // the level outside it.
            frames.push_back(
                {index > 0 ? "$" + levels[index - 1].macro : routine, levels[index].where, at});
        }
        if (level < gosub_calls.size()) {
            at = gosub_calls[level];
        }
    }
    return frames;
}

}  // namespace debugger
