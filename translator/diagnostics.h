#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/diagnostic_engine.h"
#include "common/error_count.h"
#include "common/source_places.h"
#include "common/text_file_writer.h"
#include "translator/keyword_table.h"
#include "translator/missing_item_reporter.h"

namespace translator {

class ControlStack;
struct ControlEntry;

// Where pass one's diagnostics go: the diagnostic engine, whose consumers
// write the console, the listing and the FILE:LINE lines; the listing also
// takes the source lines.
struct DiagnosticTargets {
    common::TextFileWriter* listing;  // none when nullptr
    common::ErrorCount& errors;
    common::DiagnosticEngine& engine;
    const common::SourcePlaces& places;
};

// Builds and counts every diagnostic of pass one as a record whose console
// line is "ERR# n ... PROC <name> AT line", at the line the user wrote.
// Also writes the listing lines of the source.
class Diagnostics : public MissingItemReporter {
  public:
    // The procedure name and the control stack's current line are read as
    // they stand at each report.
    Diagnostics(const DiagnosticTargets& targets, const ControlStack& stack,
                const std::string& procedure_name);

    // The structure statement being handled, which the texts name.
    void set_statement(Keyword keyword) { statement_ = keyword; }

    // "ERR# n MISSING (item) PROC <name> AT line"
    void missing(std::string_view item) override;
    // A construct never closed: reported as its missing closer, at the line
    // that opened it.
    void unclosed(Keyword opener, Keyword closer, common::SourceLine opened_at) override;
    // On the console and in the listing only.
    void unclosed_again(Keyword opener, Keyword closer, common::SourceLine opened_at) override;
    // The errors that the console shows and counts but standard error does
    // not: the repeats of unclosed_again.
    long long console_only_errors() const { return console_only_errors_; }
    // An error that is not a missing item, at the line being handled.
    void report(const common::Message& message);

    // A warning at a source line: on standard error only, counted there.
    void warning(common::SourceLine place, const common::Message& message,
                 const std::vector<common::Note>& notes = {});
    common::SourceLocation location(common::SourceLine place) const {
        return targets_.places.location(place);
    }

    // One blank, the source line number, one blank and the raw line.
    void list_line(int source_line_number, std::string_view raw_line);

  private:
    void report_at(common::SourceLine place, const common::Message& message,
                   const std::vector<common::Note>& notes = {});
    common::ConsoleFrame console_frame();
    // What a missing item means for the statement at hand.
    common::Message explain_missing(std::string_view item) const;
    common::Message wrong_innermost_block(std::string_view item, Keyword innermost) const;
    const ControlEntry* wrong_innermost(Keyword needed) const;

    DiagnosticTargets targets_;
    const ControlStack& stack_;
    const std::string& procedure_name_;
    Keyword statement_ = Keyword::kNoKeyword;
    long long console_only_errors_ = 0;
};

}  // namespace translator
