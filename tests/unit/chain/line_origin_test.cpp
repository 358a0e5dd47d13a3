// Where a BASIC line came from, as --where and the runtime errors show it:
// the first source line, the calls that expanded it, and the joined lines.
#include "chain/line_origin.h"

#include <gtest/gtest.h>

namespace chain {
namespace {

// origin_of turns a map entry made by hand into what the user is shown: one main place and a list
// of notes. The first place of the entry becomes the main one, and its calls follow as notes. Each
// further place then adds a note of its own, followed by its calls. The second test covers an
// entry with no places at all.
TEST(LineOrigin, FirstPlaceThenItsCallsThenEachJoinedPartWithItsCalls) {
    common::SourceMap map;
    const int main = map.file_number("MAIN.M");
    const int library = map.file_number("LIB.ML");
    // Calls are listed from the inside out: inner was called at LIB.ML 7, within outer, which was
    // called at MAIN.M 3.
    const common::MapEntry entry{40,
                                 {{library, 2, {{"inner", library, 7}, {"outer", main, 3}}, 0},
                                  {main, 4, {}, 0},
                                  {library, 9, {{"tail", main, 5}}, 0}}};
    const LineOrigin origin = origin_of(map, entry, "BASIC line 40");
    EXPECT_EQ(origin.where.file, "LIB.ML");
    EXPECT_EQ(origin.where.line, 2);
    const std::vector<std::tuple<std::string, int, std::string>> expected = {
        {"LIB.ML", 7, "in expansion of macro 'inner'"},
        {"MAIN.M", 3, "in expansion of macro 'outer'"},
        {"MAIN.M", 4, "joined into BASIC line 40 too"},
        {"LIB.ML", 9, "joined into BASIC line 40 too"},
        {"MAIN.M", 5, "in expansion of macro 'tail'"},
    };
    // The loop below indexes the notes by the expected count, so a shorter list must stop the test
    // here.
    ASSERT_EQ(origin.notes.size(), expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(origin.notes[n].where.file, std::get<0>(expected[n]));
        EXPECT_EQ(origin.notes[n].where.line, std::get<1>(expected[n]));
        EXPECT_EQ(origin.notes[n].text, std::get<2>(expected[n]));
    }
}

TEST(LineOrigin, ALineFromNowhereHasNoPlace) {
    const LineOrigin origin = origin_of(common::SourceMap(), common::MapEntry{1, {}}, "line 1");
    EXPECT_EQ(origin.where.line, 0);
    EXPECT_TRUE(origin.notes.empty());
}

}  // namespace
}  // namespace chain
