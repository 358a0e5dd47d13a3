#include "common/edit_distance.h"

namespace common {

bool one_edit_apart(std::string_view a, std::string_view b) {
    if (a.size() > b.size()) {
        return one_edit_apart(b, a);
    }
    if (b.size() - a.size() > 1) {
        return false;
    }
    std::size_t first = 0;
    while (first < a.size() && a[first] == b[first]) {
        ++first;
    }
    if (a.size() < b.size()) {
        // b has one character more, at first: the rest must agree.
        return a.substr(first) == b.substr(first + 1);
    }
    if (first == a.size()) {
        return false;  // equal
    }
    if (a.substr(first + 1) == b.substr(first + 1)) {
        return true;  // one changed
    }
    return first + 1 < a.size() && a[first] == b[first + 1] && a[first + 1] == b[first] &&
           a.substr(first + 2) == b.substr(first + 2);
}

}  // namespace common
