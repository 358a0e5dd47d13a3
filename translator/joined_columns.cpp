/*
 * Finds the columns of the parts of joined BASIC lines in two steps. Construction gathers, per
 * scratch position, how many colons stand before each further part; later the sink counts the
 * lines passing through it and hands over each joined one, whose colons are then counted to give
 * columns. The sink's count must therefore stay in step with the scratch positions.
 */
#include "translator/joined_columns.h"

#include <algorithm>

namespace translator {

JoinedColumns::JoinedColumns(const PassOneLines& scratch) {
    scratch.for_each_further_part([this](int position, int colons) {
        // Only the last entry is compared, so the parts of one line must arrive together, and in
        // rising position for the binary search in index_of.
        if (joined_.empty() || joined_.back().position != position) {
            joined_.push_back({position, {}, {}});
        }
        joined_.back().colons.push_back(colons);
    });
}

std::size_t JoinedColumns::index_of(int position) const {
    const auto found =
        std::lower_bound(joined_.begin(), joined_.end(), position,
                         [](const Joined& line, int wanted) { return line.position < wanted; });
    return found != joined_.end() && found->position == position
               ? static_cast<std::size_t>(found - joined_.begin())
               : joined_.size();
}

void JoinedColumns::written(int position, std::string_view line, std::size_t start) {
    const auto index = static_cast<std::size_t>(position);
    if (starts_.size() < index) {
        starts_.resize(index, 0);
    }
    // Stored from 1, so that 0 stays free to mark positions passed over by the resize.
    starts_[index - 1] = static_cast<int>(start) + 1;
    const std::size_t found = index_of(position);
    if (found == joined_.size()) {
        return;
    }
    Joined& joined = joined_[found];
    joined.columns.clear();
    // Never past the line's end, should the line hold fewer colons.
    std::size_t at = start;
    int colons = 0;
    // The scan goes on from the previous part, so the wanted counts must not fall. With "10
    // A=1:B=2:C=3", start 3 and counts 1 and 2, it stops just after each colon and gives columns 8
    // and 12.
    for (const int wanted : joined.colons) {
        for (; colons < wanted && at < line.size(); ++at) {
            colons += line[at] == ':' ? 1 : 0;
        }
        joined.columns.push_back(static_cast<int>(at) + 1);
    }
}

std::vector<int> JoinedColumns::of(int position) const {
    const auto index = static_cast<std::size_t>(position);
    if (index == 0 || index > starts_.size() || starts_[index - 1] == 0) {
        return {};
    }
    std::vector<int> columns = {starts_[index - 1]};
    if (const std::size_t found = index_of(position); found < joined_.size()) {
        columns.insert(columns.end(), joined_[found].columns.begin(), joined_[found].columns.end());
    }
    return columns;
}

std::size_t ColumnRecordingSink::line(int number, std::initializer_list<std::string_view> pieces) {
    // Counted for unjoined lines too, or later positions would slip.
    const int position = ++positions_;
    if (columns_.is_joined(position)) {
        whole_.clear();
        for (const std::string_view piece : pieces) {
            whole_ += piece;
        }
        // The first piece is the number, or blanks in its place; one blank
        // follows it.
        columns_.written(position, whole_, pieces.begin()->size() + 1);
    }
    return output_.line(number, pieces);
}

}  // namespace translator
