#pragma once

#include <string>
#include <utility>

#include "common/source_places.h"
#include "common/source_text_reader.h"
#include "preprocessor/context_stack.h"

namespace preprocessor {

// Where the line being handled stands among the files read, for every
// diagnostic of the run and for the line map. The main input is file 0.
class HandledPlace {
  public:
    explicit HandledPlace(std::string main_input_name) {
        files_.add_file(std::move(main_input_name));
    }

    common::SourceLine line() const { return line_; }
    void set(common::SourceLine line) { line_ = line; }
    // The line just read from the current input file.
    void note_file_line(const ContextStack& contexts, const common::SourceTextReader& file) {
        line_ = {contexts.empty() ? 0 : contexts.all().back().input_file_number,
                 file.editor_line()};
    }

    int add_file(std::string name) { return files_.add_file(std::move(name)); }
    common::SourceLocation location(common::SourceLine line) const { return files_.location(line); }
    common::SourceLocation location() const { return files_.location(line_); }

  private:
    common::SourcePlaces files_;
    common::SourceLine line_;
};

// A diagnostic about another line than the one being handled: the place is
// moved there for the scope and back after.
class ReportedAt {
  public:
    ReportedAt(HandledPlace& place, common::SourceLine there)
        : place_(place), saved_(place.line()) {
        place_.set(there);
    }
    ~ReportedAt() { place_.set(saved_); }
    ReportedAt(const ReportedAt&) = delete;
    ReportedAt& operator=(const ReportedAt&) = delete;

  private:
    HandledPlace& place_;
    common::SourceLine saved_;
};

}  // namespace preprocessor
