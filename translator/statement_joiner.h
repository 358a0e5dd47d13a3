#pragma once

#include <string>
#include <string_view>

#include "translator/line_emitter.h"

namespace translator {

// Joins plain lines that end with the join mark to the lines after them,
// with ":" between, into one statement of at most 250 characters.
class StatementJoiner {
  public:
    static constexpr std::size_t kJoinLimit = 250;

    explicit StatementJoiner(LineEmitter& emitter) : emitter_(emitter) {}

    // A plain statement line; join: it ended with the join mark.
    void write_statement(std::string_view line, bool join);
    // Writes the waiting statement without its final ":".
    void flush_pending();
    // At the end of a file: the waiting statement is written with its final
    // ":", unless that would make it longer than the join limit.
    void end_of_file();

    bool has_pending() const { return !pending_.empty(); }

  private:
    LineEmitter& emitter_;
    std::string pending_;  // joined lines, each followed by ":"
};

}  // namespace translator
