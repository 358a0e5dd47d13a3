#pragma once

#include <string>
#include <vector>

#include "common/diagnostic.h"

namespace fuzz {

// Takes a run's diagnostics as records, as the language server does, and
// checks each: a text, a place in one of the files the run may read (or
// none), a column only on a line; and the lines that standard error would
// show for it, so that the printer runs on every record too.
class ShownDiagnostics : public common::DiagnosticConsumer {
  public:
    explicit ShownDiagnostics(std::vector<std::string> readable) : readable_(std::move(readable)) {}

    void consume(const common::Diagnostic& diagnostic) override;

    // The errors shown, warnings made errors among them.
    long long errors() const { return errors_; }

  private:
    void check_place(const common::SourceLocation& where) const;

    std::vector<std::string> readable_;
    long long errors_ = 0;
};

}  // namespace fuzz
