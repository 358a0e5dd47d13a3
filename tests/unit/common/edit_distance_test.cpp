#include "common/edit_distance.h"

#include <gtest/gtest.h>

namespace common {
namespace {

struct EditCase {
    const char* a;
    const char* b;
    bool one_edit;
};

TEST(EditDistance, OneSlipApartEitherWay) {
    const EditCase cases[] = {
        {"unless", "unles", true},   // left out
        {"endp", "endpp", true},     // put in
        {"switch", "swich", true},   // left out inside
        {"loop", "lopp", true},      // changed
        {"when", "hwen", true},      // neighbours swapped at the start
        {"repeat", "repaet", true},  // swapped inside
        {"until", "untli", true},    // swapped at the end
        {"a", "", true},
        {"when", "when", false},  // equal
        {"", "", false},
        {"when", "wehn", true},
        {"proc", "porc", true},
        {"proc", "pcor", false},  // a swap over a character is two edits
        {"unless", "unlss.", false},
        {"endw", "en", false},
        {"case", "cesa", false},
        {"Start", "start", true},  // letter case counts as a change
    };
    for (const EditCase& c : cases) {
        EXPECT_EQ(one_edit_apart(c.a, c.b), c.one_edit) << c.a << " / " << c.b;
        EXPECT_EQ(one_edit_apart(c.b, c.a), c.one_edit) << c.b << " / " << c.a;
    }
}

}  // namespace
}  // namespace common
