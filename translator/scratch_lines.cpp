#include "translator/scratch_lines.h"

namespace translator {

void ScratchLines::add(std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) {
        text_.append(piece);
    }
    ends_.push_back(text_.size());
}

std::string_view ScratchLines::line(std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_).substr(begin, ends_[index] - begin);
}

}  // namespace translator
