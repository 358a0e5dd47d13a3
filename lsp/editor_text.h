#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lsp/line_columns.h"

namespace lsp {

// The editor's text of an open document: the bytes the programs read, and
// each line's columns, split as TextLines splits the bytes.
class EditorText {
  public:
    explicit EditorText(std::string_view utf8 = {});

    const std::string& bytes() const { return bytes_; }
    std::size_t line_count() const { return lines_.size(); }
    // Line n from 0; nullptr past the last.
    const LineColumns* line(std::size_t n) const {
        return n < lines_.size() ? &lines_[n] : nullptr;
    }

  private:
    std::string bytes_;
    std::vector<LineColumns> lines_;
};

}  // namespace lsp
