#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace translator {

// The numbered lines that pass one writes and pass two reads, held by the
// run alone, so that two runs in one folder never meet. A line may hold any
// byte but the line ends of a file never split it.
class ScratchLines {
  public:
    // One line made of the pieces written back to back.
    void add(std::initializer_list<std::string_view> pieces);

    std::size_t size() const { return ends_.size(); }
    std::string_view line(std::size_t index) const;

  private:
    std::string text_;
    std::vector<std::size_t> ends_;
};

}  // namespace translator
