/*
 * Writes messages and prompts to one stream and reads answers from another, flushing each prompt
 * before waiting for its answer.
 */
#include "common/console.h"

#include <istream>
#include <ostream>

namespace common {

Console::Console(std::istream& in, std::ostream& out, LineEndEcho echo)
    : in_(in), out_(out), echo_(echo) {}

void Console::print_line(std::string_view text) {
    out_ << text << '\n';
}

std::string Console::ask(std::string_view prompt) {
    out_ << prompt;
    out_.flush();
    std::string answer;
    // getline succeeds on a last line without a line end, so that text still counts.
    if (!std::getline(in_, answer)) {
        answer.clear();
    }
    if (!answer.empty() && answer.back() == '\r') {
        answer.pop_back();
    }
    if (echo_ == LineEndEcho::kByConsole) {
        out_ << '\n';
    }
    return answer;
}

void Console::flush() {
    out_.flush();
}

}  // namespace common
