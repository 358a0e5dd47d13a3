// kirn's places in the structured source wode made in memory, shown at
// the macro-source lines they came from.
#include "chain/macro_source_places.h"

#include <gtest/gtest.h>

namespace chain {
namespace {

TEST(MacroSourcePlaces, ShowsAMacroLineWithItsCallsAndLeavesOtherPlaces) {
    common::SourceMap made_by_wode;
    made_by_wode.output = "MAIN.P";
    const int main = made_by_wode.file_number("MAIN.M");
    const int library = made_by_wode.file_number("LIB.ML");
    made_by_wode.add({1, {{main, 2, {}, 0}}});
    made_by_wode.add({2, {{library, 5, {{"greet", main, 3}}, 0}}});
    const MacroSourcePlaces places(made_by_wode);

    std::vector<common::Note> notes;
    const common::SourceLocation plain = places.translate({"MAIN.P", 1, 0}, notes);
    EXPECT_EQ(plain.file, "MAIN.M");
    EXPECT_EQ(plain.line, 2);
    EXPECT_TRUE(notes.empty());

    const common::SourceLocation in_body = places.translate({"MAIN.P", 2, 7}, notes);
    EXPECT_EQ(in_body.file, "LIB.ML");
    EXPECT_EQ(in_body.line, 5);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].where.file, "MAIN.M");
    EXPECT_EQ(notes[0].where.line, 3);

    // An include file kirn read, and a line the map lacks, stay as they are.
    notes.clear();
    for (const common::SourceLocation& where :
         {common::SourceLocation{"PART.INC", 2, 0}, common::SourceLocation{"MAIN.P", 9, 0}}) {
        const common::SourceLocation same = places.translate(where, notes);
        EXPECT_EQ(same.file, where.file);
        EXPECT_EQ(same.line, where.line);
    }
    EXPECT_TRUE(notes.empty());
}

}  // namespace
}  // namespace chain
