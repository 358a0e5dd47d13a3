#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "translator/output_sink.h"
#include "translator/pass_one_lines.h"

namespace translator {

// Where each part of a joined line starts in the BASIC line as written, for
// the map: a debugger stops at each part's own statement. Known from the
// ":" before each part, which neither pass two's numbers in place of labels
// nor crunching's squeezed blanks change.
class JoinedColumns {
  public:
    // The joined lines of the scratch lines, whose further parts were kept.
    explicit JoinedColumns(const PassOneLines& scratch);

    bool is_joined(int position) const { return index_of(position) < joined_.size(); }
    // Pass two's line `position` stands in the BASIC line `line` from
    // `start` (from 0) to the line's end; called in the order of the lines.
    void written(int position, std::string_view line, std::size_t start);
    // From 1: where the line's text starts, then where each further part
    // does; empty for a line never written.
    std::vector<int> of(int position) const;

  private:
    struct Joined {
        int position;
        std::vector<int> colons;   // before each further part
        std::vector<int> columns;  // of each further part, once written
    };
    // The index of the position's entry, or joined_.size() for none.
    std::size_t index_of(int position) const;

    std::vector<Joined> joined_;  // in the order of their positions
    std::vector<int> starts_;     // by position from 1; 0 for none
};

// Between pass two and the program's sink: tells the columns where the
// parts of each joined line start.
class ColumnRecordingSink : public OutputSink {
  public:
    ColumnRecordingSink(OutputSink& output, JoinedColumns& columns)
        : output_(output), columns_(columns) {}

    std::size_t line(int number, std::initializer_list<std::string_view> pieces) override;
    void finish() override { output_.finish(); }

  private:
    OutputSink& output_;
    JoinedColumns& columns_;
    int positions_ = 0;
    std::string whole_;  // room for a joined line's text
};

}  // namespace translator
