#include "preprocessor/macro_table.h"

#include <gtest/gtest.h>

#include <string>

namespace preprocessor {
namespace {

// A place taken by a call stored before its macro is defined must find the
// macro once defined, and its latest body after a redefinition, just as a
// look-up by name does.
TEST(MacroTable, PlaceAndNameFindTheSameLatestBody) {
    MacroTable macros;
    const MacroTable::Entry later = macros.entry_for("later");
    EXPECT_EQ(macros.look_up(later), std::nullopt);
    EXPECT_EQ(macros.look_up("later"), std::nullopt);

    macros.define("first", 1);
    macros.define("later", 4);
    EXPECT_EQ(macros.look_up(later), 4u);
    EXPECT_EQ(macros.look_up("later"), 4u);
    EXPECT_EQ(macros.entry_for("later"), later);

    macros.define("later", 9);
    EXPECT_EQ(macros.look_up(later), 9u);
    EXPECT_EQ(macros.look_up("first"), 1u);
    EXPECT_EQ(macros.look_up("LATER"), std::nullopt);  // names are folded before
}

// Only a call whose name no reference can reach is worked out when stored;
// the scan then stands where reading the name leaves it.
TEST(BodyStore, ResolvesOnlyCallsWithAFixedName) {
    struct {
        const char* text;
        bool resolved;
        const char* name;
        std::size_t scan_position;
    } const cases[] = {
        {"$Inner [2], [1]", true, "inner", 7},
        {"$inner,x", true, "inner", 7},
        {"$inner", true, "inner", 7},
        {"$in[1]ner a", false, "", 0},  // a reference in the name
        {"$\"a b\" c", false, "", 0},   // a quote may pair with inserted text
        {"$if [1]", false, "", 0},      // a directive
        {"$$sub", false, "", 0},
        {"PRINT [1]", false, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MacroTable macros;
        BodyStore bodies;
        bodies.store(c.text, macros);
        const BodyStore::Line& line = bodies.line(1);
        ASSERT_EQ(line.call.has_value(), c.resolved);
        if (c.resolved) {
            EXPECT_EQ(line.call->name, c.name);
            EXPECT_EQ(line.call->entry, macros.entry_for(c.name));
            EXPECT_EQ(line.call->scan_position, c.scan_position);
            EXPECT_EQ(line.call->word_start, 1u);
        }
    }
}

}  // namespace
}  // namespace preprocessor
