#pragma once

#include <string>
#include <string_view>

#include "common/console.h"
#include "common/text_file_writer.h"
#include "translator/error_count.h"
#include "translator/missing_item_reporter.h"

namespace translator {

class ControlStack;

// Builds, counts and writes every diagnostic of pass one, on the console and
// in the error listing, and writes the listing lines of the source.
class Diagnostics : public MissingItemReporter {
  public:
    // The procedure name and the control stack's current line are read as
    // they stand at each report. Without a listing (nullptr), reports go to
    // the console alone.
    Diagnostics(common::Console& console, common::TextFileWriter* listing, ErrorCount& errors,
                const ControlStack& stack, const std::string& procedure_name);

    // "ERR# n MISSING (item) PROC <name> AT line"
    void missing(std::string_view item) override;
    // "ERR# n " text " PROC <name> AT line", for errors that are not a
    // missing item.
    void report(std::string_view text);

    // One blank, the source line number, one blank and the raw line.
    void list_line(int source_line_number, std::string_view raw_line);

  private:
    common::Console& console_;
    common::TextFileWriter* listing_;
    ErrorCount& errors_;
    const ControlStack& stack_;
    const std::string& procedure_name_;
};

}  // namespace translator
