#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

namespace translator {

// The numbered lines that pass one writes and pass two reads, held by the
// run alone, so that two runs in one folder never meet. A line may hold any
// byte; nothing splits it. The text lives in blocks that are filled and
// never moved, so a growing program is not copied over and over.
class ScratchLines {
  public:
    // One line made of the pieces written back to back.
    void add(std::initializer_list<std::string_view> pieces);

    std::size_t size() const { return lines_.size(); }
    std::string_view line(std::size_t index) const { return lines_[index]; }

  private:
    static constexpr std::size_t kBlockSize = std::size_t{1} << 16;

    char* room_for(std::size_t length);

    std::vector<std::unique_ptr<char[]>> blocks_;
    char* free_ = nullptr;  // in the last block
    std::size_t free_size_ = 0;
    std::vector<std::string_view> lines_;
};

}  // namespace translator
