#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/dialogue.h"
#include "common/file_system_error.h"
#include "common/fold_case.h"
#include "common/path_extension.h"
#include "common/text_file_writer.h"

namespace common {
namespace {

TEST(TextFileWriter, EndsLinesWithCrLfAndTheFileWithByte26) {
    std::string bytes;
    {
        TextFileWriter writer(string_sink(bytes));
        writer.write_line("10 PRINT");
        writer.write_line("");
        writer.close();
    }
    EXPECT_EQ(bytes, "10 PRINT\r\n\r\n\x1a");
}

TEST(TextFileWriter, AFileWithNoLineStillGetsByte26) {
    std::string bytes;
    TextFileWriter writer(string_sink(bytes));
    writer.close();
    // A second close() does nothing; another byte 26 would show below.
    writer.close();
    EXPECT_EQ(bytes, "\x1a");
}

TEST(TextFileWriter, UnixLineEndsHaveNoEndByte) {
    std::string bytes;
    TextFileWriter writer(string_sink(bytes));
    writer.set_line_ends(LineEnds::kUnix);
    writer.write_line("a");
    // The pieces in the list make one line, "bc".
    writer.write_line({"b", "c"});
    writer.write_line_in_place(1, 0, [](char* to) { *to = 'd'; });
    writer.close();
    EXPECT_EQ(bytes, "a\nbc\nd\n");
}

// Lines built in place around the buffer's sizes as it grows (64 KiB on the
// way, 256 KiB at most) and beyond them, with scratch room after them, come
// out as the same lines written whole would, each with its CR LF.
TEST(TextFileWriter, LinesBuiltInPlaceMatchLinesWrittenWhole) {
    std::string whole;
    std::string in_place;
    std::string expected;
    {
        TextFileWriter whole_writer(string_sink(whole));
        TextFileWriter in_place_writer(string_sink(in_place));
        char letter = 'a';
        for (std::size_t length : {0, 5, 65'000, 65'534, 65'535, 65'536, 65'537, 200'000, 262'143,
                                   262'144, 262'145, 7}) {
            const std::string line(length, letter++);
            expected += line + "\r\n";
            whole_writer.write_line(line);
            // The scratch bytes after the line are overwritten and must not
            // come out.
            in_place_writer.write_line_in_place(length, 16, [&](char* to) {
                std::fill(to, to + length + 16, '#');
                std::copy(line.begin(), line.end(), to);
            });
        }
        whole_writer.close();
        in_place_writer.close();
    }
    expected += '\x1a';
    EXPECT_EQ(whole.size(), expected.size());
    EXPECT_TRUE(whole == expected);
    EXPECT_EQ(in_place.size(), whole.size());
    EXPECT_TRUE(in_place == whole);
}

TEST(TextFileWriter, AFullDeviceIsAnErrorNotASuccess) {
    TextFileWriter writer(create_file_sink("/dev/full"));
    // One short line stays in the buffer, so the device's refusal is first met in close(), which
    // must report it.
    writer.write_line("X");
    EXPECT_THROW(writer.close(), FileSystemError);
}

// What reached a sink, and in how many write calls.
TEST(Dialogue, DefaultExtensionOnlyWithoutAnyDot) {
    EXPECT_EQ(default_extension("PROG", ".P"), "PROG.P");
    EXPECT_EQ(default_extension("PROG.SRC", ".P"), "PROG.SRC");
    EXPECT_EQ(default_extension("A.B.C", ".P"), "A.B.C");
    EXPECT_EQ(default_extension("", ".P"), ".P");
    // The stem ends at the first dot, not the last.
    EXPECT_EQ(stem_of("A.B.C"), "A");
    EXPECT_EQ(stem_of("PROG"), "PROG");
}

// Include files and libraries: a dot in a folder is no extension. A name
// typed in a dialogue keeps the rule above, so the two differ there.
TEST(PathExtension, OnlyTheLastPartOfAPathNamesAnExtension) {
    const struct {
        const char* path;
        const char* completed;
    } cases[] = {
        {"UTIL", "UTIL.INC"},
        {"UTIL.TXT", "UTIL.TXT"},
        {"../lib/UTIL", "../lib/UTIL.INC"},
        {"v1.2/UTIL", "v1.2/UTIL.INC"},
        {"v1.2/UTIL.TXT", "v1.2/UTIL.TXT"},
        {"/opt/x.y/lib/UTIL", "/opt/x.y/lib/UTIL.INC"},
        {"", ".INC"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(with_default_extension(c.path, ".INC"), c.completed) << c.path;
    }
    EXPECT_EQ(default_extension("../lib/UTIL", ".INC"), "../lib/UTIL");
}

TEST(FoldCase, OnlyAsciiCapitalsChange) {
    EXPECT_EQ(fold_case("WhEn"), "when");
    EXPECT_EQ(fold_case("B1_"), "b1_");
    // In ASCII, @ comes just before A and [ just after Z, so a range off by one would change them.
    // Byte 0xC9 lies outside ASCII.
    EXPECT_EQ(fold_case("\xc9[@]"), "\xc9[@]");
}

}  // namespace
}  // namespace common
