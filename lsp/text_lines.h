#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lsp {

// A text split into lines as an editor counts them and as the protocol
// does: LF, CR LF and a lone CR each end a line; a byte 26 ends the text,
// as it does for the programs.
class TextLines {
  public:
    explicit TextLines(std::string_view text);

    std::size_t count() const { return lines_.size(); }
    // Line n from 0, without its line end; empty past the last.
    std::string_view line(std::size_t n) const {
        return n < lines_.size() ? std::string_view(lines_[n]) : std::string_view();
    }

  private:
    std::vector<std::string> lines_;
};

}  // namespace lsp
