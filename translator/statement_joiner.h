#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/dialect.h"
#include "common/source_places.h"
#include "translator/line_emitter.h"

namespace translator {

// How a plain line ends: as a statement, or with the join mark that joins
// the next line to it.
enum class LineEnd { kEndsStatement, kJoinsNext };

// Joins plain lines that end with the join mark to the lines after them,
// with ":" between, into one statement of at most the dialect's joined
// length.
class StatementJoiner {
  public:
    // A joined statement keeps the source line of each part; a split at
    // the join limit is warned of through diagnostics.
    StatementJoiner(LineEmitter& emitter, const common::SourcePlaces& places,
                    Diagnostics& diagnostics, const common::Dialect& dialect)
        : emitter_(emitter),
          places_(places),
          diagnostics_(diagnostics),
          join_limit_(dialect.limits.longest_joined),
          comments_(dialect.comments) {}

    void write_statement(std::string_view line, LineEnd end);
    // Writes the waiting statement without its final ":".
    void flush_pending();
    // At the end of a file: the waiting statement is written with its final
    // ":", unless that would make it longer than the join limit.
    void end_of_file();

  private:
    void warn_of_split();
    // Writes the waiting statement as it stands and starts a new one.
    void write_pending();
    void take_part(std::string_view line);

    LineEmitter& emitter_;
    const common::SourcePlaces& places_;
    Diagnostics& diagnostics_;
    const std::size_t join_limit_;
    const common::CommentForms& comments_;
    std::string pending_;                            // joined lines, each followed by ":"
    std::vector<common::SourceLine> pending_parts_;  // where each came from
    std::vector<int> pending_colons_;                // the ":" before each in pending_
};

}  // namespace translator
