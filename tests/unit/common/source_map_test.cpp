// Line maps: written as JSON lines, read back, composed across two steps.
#include "common/source_map.h"

#include <gtest/gtest.h>

#include "common/dependency_rule.h"

namespace common {
namespace {

// Gives the map's text in memory. With Unix line ends there is no byte 26 after the last line, so
// tests can append further lines to the result and read it as one map. The writer is closed before
// the bytes are returned, so that nothing is still held back in it.
std::string written(const SourceMap& map) {
    std::string bytes;
    TextFileWriter writer(string_sink(bytes));
    writer.set_line_ends(LineEnds::kUnix);
    write_source_map(map, writer);
    writer.close();
    return bytes;
}

SourceMap macro_map() {
    SourceMap map;
    map.program = "wode";
    map.output = "MAIN.P";
    const int main = map.file_number("MAIN.M");
    const int library = map.file_number("LIB.ML");
    map.add({1, {{main, 1, {}}}});
    map.add({2, {{library, 4, {{"gcd", main, 2}, {"show", library, 9}}}}});
    // The empty braces are the calls; 470 after them is basic_line, the number the line bears in
    // OLD.BAS, beside its position 12 there.
    map.add({3, {{map.file_number("OLD.BAS"), 12, {}, 470}}});
    return map;
}

// A program numbered 10, 20, 30: version 3, each line's number beside it.
SourceMap numbered_map() {
    SourceMap map;
    map.version = SourceMap::kNumbersVersion;
    map.program = "mkbas";
    map.output = "MAIN.BAS";
    map.source = "MAIN.P";
    map.products = {"MAIN.BAS", "MAIN.MAP"};
    const int main = map.file_number("MAIN.P");
    // The last value, 10, is the number the output line is written under; the first, 1, is its
    // position in the file.
    map.add({1, {{main, 1, {}}}, 10});
    map.add({2, {{main, 2, {}}, {main, 3, {}}}, 20});
    map.add({3, {{main, 5, {}}}, 30});
    return map;
}

// Keys come out in alphabetical order. What is not set is left out: no "calls" for an empty list,
// no "basic" or "column" for zero, no "number" in a version 1 map.
TEST(SourceMap, WritesAHeaderAndOneObjectPerLine) {
    EXPECT_EQ(written(macro_map()),
              "{\"format\":\"line-map\",\"output\":\"MAIN.P\",\"program\":\"wode\",\"version\":1}\n"
              "{\"from\":[{\"file\":\"MAIN.M\",\"line\":1}],\"line\":1}\n"
              "{\"from\":[{\"calls\":[{\"file\":\"MAIN.M\",\"line\":2,\"macro\":\"gcd\"},"
              "{\"file\":\"LIB.ML\",\"line\":9,\"macro\":\"show\"}],"
              "\"file\":\"LIB.ML\",\"line\":4}],\"line\":2}\n"
              "{\"from\":[{\"basic\":470,\"file\":\"OLD.BAS\",\"line\":12}],\"line\":3}\n");
}

TEST(SourceMap, ReadsBackWhatItWrites) {
    const SourceMap read = read_source_map(written(macro_map()));
    EXPECT_EQ(read.program, "wode");
    EXPECT_EQ(read.output, "MAIN.P");
    ASSERT_EQ(read.entries().size(), 3u);
    EXPECT_EQ(read.find(3)->from[0].basic_line, 470);
    const MapEntry* second = read.find(2);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->from.size(), 1u);
    EXPECT_EQ(read.file_name(second->from[0].file), "LIB.ML");
    EXPECT_EQ(second->from[0].line, 4);
    ASSERT_EQ(second->from[0].calls.size(), 2u);
    EXPECT_EQ(second->from[0].calls[1].macro, "show");
    EXPECT_EQ(read.file_name(second->from[0].calls[1].file), "LIB.ML");
    EXPECT_EQ(read.find(4), nullptr);
}

TEST(SourceMap, RefusesWhatIsNoMapOfThisVersion) {
    const std::string entry = "{\"line\":4,\"from\":[]}\n";
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "an empty file"},
        {"not json\n", "line 1: "},
        {"{\"format\":\"other\",\"version\":1}\n", "line 1: not a line map"},
        {"{\"format\":\"line-map\",\"version\":4,\"program\":\"kirn\",\"output\":\"A\"}\n",
         "line 1: version 4, which this program does not read (it reads versions 1 to 3)"},
        {"{\"format\":\"line-map\",\"version\":2,\"program\":\"mkbas\",\"output\":\"A\"}\n",
         "line 1: no text \"source\""},
        {"{\"format\":\"line-map\",\"version\":2,\"program\":\"mkbas\",\"output\":\"A\","
         "\"source\":\"A.P\",\"products\":[1]}\n",
         "line 1: a product that is no text"},
        {written(macro_map()) + "{\"line\":\"x\",\"from\":[]}\n", "line 5: "},
        {written(macro_map()) + "{\"line\":5}\n", "line 5: no list \"from\""},
        {written(macro_map()) + "{\"line\":5,\"from\":[{\"file\":1,\"line\":2}]}\n", "line 5: "},
        {written(macro_map()) + "{\"line\":2,\"from\":[]}\n",
         "line 5: line 2 does not follow line 3"},
        {written(numbered_map()) + "{\"line\":4,\"from\":[]}\n",
         "line 5: no whole number \"number\""},
        {written(numbered_map()) + "{\"line\":4,\"number\":30,\"from\":[]}\n",
         "line 5: number 30 does not follow number 30"},
    };
    for (const auto& c : cases) {
        try {
            read_source_map(c.text);
            ADD_FAILURE() << "read: " << c.text;
        } catch (const SourceMapError& error) {
            EXPECT_EQ(std::string(error.what()).find(c.reason), 0u) << error.what();
        }
    }
    EXPECT_NO_THROW(read_source_map(written(macro_map()) + "\n" + entry));
}

TEST(SourceMap, FindsALineByTheNumberItWasWrittenUnder) {
    const std::string bytes = written(numbered_map());
    EXPECT_NE(bytes.find("\"line\":2,\"number\":20}"), std::string::npos) << bytes;
    const SourceMap read = read_source_map(bytes);
    EXPECT_TRUE(read.has_own_numbers());
    ASSERT_NE(read.find_numbered(20), nullptr);
    EXPECT_EQ(read.find_numbered(20)->line, 2);
    EXPECT_EQ(read.find_numbered(20)->from.size(), 2u);
    EXPECT_EQ(read.find_numbered(2), nullptr);
    EXPECT_EQ(read.find_numbered(25), nullptr);
    // Older versions have no numbers: each line's is its position.
    const SourceMap older = read_source_map(written(macro_map()));
    EXPECT_FALSE(older.has_own_numbers());
    ASSERT_NE(older.find_numbered(2), nullptr);
    EXPECT_EQ(older.find_numbered(2)->from[0].line, 4);
}

// A BASIC line of a macro program goes back to the macro source through
// the structured source in between; an include file's lines stay as kirn
// saw them.
TEST(SourceMap, ComposedMapsLeadThroughTheMiddleFile) {
    SourceMap basic;
    basic.program = "kirn";
    basic.output = "MAIN.BAS";
    const int middle = basic.file_number("MAIN.P");
    const int include = basic.file_number("A.INC");
    basic.add({10, {{middle, 2, {}, 0, 4}, {middle, 1, {}, 0, 12}}});  // a joined line
    basic.add({20, {{include, 3, {}}}});
    basic.add({30, {{middle, 7, {}}}});  // past the middle file's map

    // The macro map's output, MAIN.P, is the file that the BASIC map names as its source. The
    // result takes its output name from the BASIC map and its program from the last argument.
    const SourceMap composed = compose(basic, macro_map(), "mkbas");
    EXPECT_EQ(composed.program, "mkbas");
    EXPECT_EQ(composed.output, "MAIN.BAS");
    const MapEntry* joined = composed.find(10);
    ASSERT_NE(joined, nullptr);
    ASSERT_EQ(joined->from.size(), 2u);
    EXPECT_EQ(composed.file_name(joined->from[0].file), "LIB.ML");
    EXPECT_EQ(joined->from[0].line, 4);
    ASSERT_EQ(joined->from[0].calls.size(), 2u);
    EXPECT_EQ(composed.file_name(joined->from[0].calls[0].file), "MAIN.M");
    EXPECT_EQ(composed.file_name(joined->from[1].file), "MAIN.M");
    EXPECT_EQ(joined->from[1].line, 1);
    // Where each part starts stays the BASIC line's, and reads back.
    const SourceMap reread = read_source_map(written(composed));
    EXPECT_EQ(reread.find(10)->from[0].column, 4);
    EXPECT_EQ(reread.find(10)->from[1].column, 12);
    EXPECT_EQ(reread.find(20)->from[0].column, 0);
    const MapEntry* included = composed.find(20);
    ASSERT_NE(included, nullptr);
    EXPECT_EQ(composed.file_name(included->from[0].file), "A.INC");
    EXPECT_EQ(included->from[0].line, 3);
    EXPECT_EQ(composed.file_name(composed.find(30)->from[0].file), "MAIN.P");
}

// The repeated game/MAIN.M is listed once. The first file read gets no empty rule, the later ones
// do; such a rule lets make go on when an included file has since been deleted. A space and a #
// are escaped with a backslash, a $ by doubling it.
TEST(DependencyRule, NamesTheOutputAndEachFileReadOnceWithEmptyRules) {
    std::string bytes;
    TextFileWriter writer(string_sink(bytes));
    writer.set_line_ends(LineEnds::kUnix);
    write_dependency_rule("game/MAIN.BAS",
                          {"game/MAIN.M", "my lib/A#1.ML", "game/MAIN.M", "$X.INC"}, writer);
    writer.close();
    EXPECT_EQ(bytes,
              "game/MAIN.BAS: \\\n game/MAIN.M \\\n my\\ lib/A\\#1.ML \\\n $$X.INC\n"
              "\n"
              "my\\ lib/A\\#1.ML:\n"
              "\n"
              "$$X.INC:\n");
}

}  // namespace
}  // namespace common
