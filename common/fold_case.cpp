/*
 * Folds a copy of the text, byte by byte, through fold_char.
 */
#include "common/fold_case.h"

namespace common {

std::string fold_case(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        c = fold_char(c);
    }
    return folded;
}

}  // namespace common
