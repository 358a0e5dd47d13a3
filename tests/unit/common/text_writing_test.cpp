#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/dialogue.h"
#include "common/file_system_error.h"
#include "common/fold_case.h"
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
    writer.close();
    EXPECT_EQ(bytes, "\x1a");
}

TEST(TextFileWriter, AFullDeviceIsAnErrorNotASuccess) {
    TextFileWriter writer(create_file_sink("/dev/full"));
    writer.write_line("X");
    EXPECT_THROW(writer.close(), FileSystemError);
}

// What reached a sink, and in how many write calls.
TEST(Dialogue, DefaultExtensionOnlyWithoutAnyDot) {
    EXPECT_EQ(default_extension("PROG", ".P"), "PROG.P");
    EXPECT_EQ(default_extension("PROG.SRC", ".P"), "PROG.SRC");
    EXPECT_EQ(default_extension("A.B.C", ".P"), "A.B.C");
    EXPECT_EQ(default_extension("", ".P"), ".P");
    EXPECT_EQ(stem_of("A.B.C"), "A");
    EXPECT_EQ(stem_of("PROG"), "PROG");
}

TEST(FoldCase, OnlyAsciiCapitalsChange) {
    EXPECT_EQ(fold_case("WhEn"), "when");
    EXPECT_EQ(fold_case("B1_"), "b1_");
    EXPECT_EQ(fold_case("\xc9[@]"), "\xc9[@]");
}

}  // namespace
}  // namespace common
