#pragma once

#include <utility>
#include <vector>

#include "common/dialect.h"
#include "translator/label_table.h"
#include "translator/pass_one_lines.h"

namespace translator {

// What a crunched program needs to know of all of its lines before pass
// two writes the first: which comment lines go, so that a jump to one
// lands on the next line that runs, and whether lines may be joined at all.
class CrunchPlan {
  public:
    CrunchPlan(const PassOneLines& scratch, const common::CommentForms& comments);

    // Before pass two sorts the table: each label of a dropped comment line
    // stands for the next line that is not one. Comment lines at the end,
    // with no line after them, keep their labels and stay.
    void move_labels(LabelTable& labels) const;

    // False when the program reads line numbers as they run: ERL (which a
    // joined line would change for the lines joined on) or TRON's trace.
    bool joins_lines() const { return joins_lines_; }

  private:
    std::vector<std::pair<int, int>> moves_;  // from a comment line to the next, by line
    bool joins_lines_ = true;
};

}  // namespace translator
