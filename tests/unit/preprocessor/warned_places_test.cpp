#include "preprocessor/warned_places.h"

#include <gtest/gtest.h>

namespace preprocessor {
namespace {

// Each place and kind is first once; places of other lines, files (the
// main input, a library, none) and kinds stay apart, also where a file's
// row grows past lines marked before.
TEST(WarnedPlaces, EachPlaceAndKindIsFirstOnce) {
    WarnedPlaces places;
    const common::SourceLine none{-1, 0};
    const common::SourceLine main_line{0, 3};
    const common::SourceLine library_line{1, 3};
    const common::SourceLine far_line{0, 100'000};
    EXPECT_TRUE(places.mark(main_line, 0));
    EXPECT_FALSE(places.mark(main_line, 0));
    EXPECT_TRUE(places.mark(main_line, 7));
    EXPECT_TRUE(places.mark(library_line, 0));
    EXPECT_TRUE(places.mark(none, 0));
    EXPECT_FALSE(places.marked({0, 2}, 0));
    EXPECT_FALSE(places.marked({0, 4}, 0));
    EXPECT_FALSE(places.marked(far_line, 0));
    EXPECT_TRUE(places.mark(far_line, 0));
    EXPECT_TRUE(places.marked(main_line, 0));  // kept when the row grew
    EXPECT_FALSE(places.marked(main_line, 1));
    EXPECT_FALSE(places.marked({5, 3}, 0));  // a file never marked
}

}  // namespace
}  // namespace preprocessor
