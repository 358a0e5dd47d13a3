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
struct SinkRecord {
    std::string bytes;
    std::size_t writes = 0;
    bool closed = false;
};

class RecordingSink : public ByteSink {
  public:
    explicit RecordingSink(SinkRecord& record) : record_(record) {}
    void write(const char* bytes, std::size_t size) override {
        record_.bytes.append(bytes, size);
        ++record_.writes;
    }
    void close() override { record_.closed = true; }

  private:
    SinkRecord& record_;
};

constexpr std::size_t kKiB = 1024;
constexpr std::size_t kMiB = 1024 * kKiB;

// Part of a held file: short lines of varied length adding up to exactly
// `bytes` with their line ends, or one line of `bytes` with its line end.
struct Stretch {
    std::size_t bytes;
    bool one_line;
};

struct HoldCase {
    const char* name;
    std::size_t hold_limit;
    std::vector<Stretch> stretches;
};

void PrintTo(const HoldCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<std::string> lines_of(const std::vector<Stretch>& stretches) {
    std::mt19937 random(7);
    std::vector<std::string> lines;
    char fill = 'A';
    auto line_of = [&](std::size_t length) {
        lines.emplace_back(length, fill);
        fill = fill == 'Z' ? 'A' : static_cast<char>(fill + 1);
    };
    for (const Stretch& stretch : stretches) {
        std::size_t left = stretch.bytes;
        while (!stretch.one_line && left >= 200 + 4) {
            const std::size_t length = random() % 201;
            line_of(length);
            left -= length + 2;
        }
        line_of(left - 2);
    }
    return lines;
}

class HeldWriting : public testing::TestWithParam<HoldCase> {};

// The limits are above the writer's own block, so the hold limit alone
// decides when the first bytes go out.
TEST_P(HeldWriting, NothingReachesTheSinkUntilTheLimitIsPassedAndTheFileComesOutWhole) {
    const HoldCase& c = GetParam();
    SinkRecord sink;
    TextFileWriter writer(std::make_unique<RecordingSink>(sink), c.hold_limit);
    std::string expected;
    bool passed = false;
    for (const std::string& line : lines_of(c.stretches)) {
        writer.write_line(line);
        expected += line;
        expected += "\r\n";
        if (expected.size() <= c.hold_limit) {
            ASSERT_EQ(sink.writes, 0u) << "written at " << expected.size() << " bytes";
        } else if (!passed) {
            passed = true;
            ASSERT_GT(sink.writes, 0u) << "still held at " << expected.size() << " bytes";
        }
    }
    writer.close();
    expected += '\x1a';
    ASSERT_EQ(sink.bytes.size(), expected.size());
    const auto differ = std::mismatch(expected.begin(), expected.end(), sink.bytes.begin());
    EXPECT_TRUE(differ.first == expected.end())
        << "first difference at byte " << (differ.first - expected.begin());
    EXPECT_TRUE(sink.closed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeldWriting,
    testing::Values(
        HoldCase{"ExactlyAtTheLimit", 256 * kKiB, {{256 * kKiB, false}}},
        HoldCase{"OneByteOver", 256 * kKiB, {{256 * kKiB - 3, false}, {4, true}}},
        HoldCase{"FarOver", 256 * kKiB, {{3 * kMiB, false}}},
        HoldCase{
            "HugeLinePassesTheLimit", 256 * kKiB, {{1000, false}, {kMiB, true}, {1000, false}}},
        HoldCase{
            "HugeLineHeldWithinTheLimit", kMiB, {{1000, false}, {300 * kKiB, true}, {kMiB, false}}},
        HoldCase{"ListingLimitOneByteOver", 4 * kMiB, {{4 * kMiB - 3, false}, {4, true}}},
        HoldCase{"OddLimitOneByteOver", 100000, {{100000 - 3, false}, {4, true}}},
        HoldCase{"OddLimitFarOver", 3 * kMiB, {{8 * kMiB, false}}}),
    [](const testing::TestParamInfo<HoldCase>& tested) { return std::string(tested.param.name); });

TEST(TextFileWriter, AbandoningAHeldFileWritesNothing) {
    SinkRecord sink;
    {
        TextFileWriter writer(std::make_unique<RecordingSink>(sink), 256 * kKiB);
        for (const std::string& line : lines_of({{256 * kKiB, false}})) {
            writer.write_line(line);
        }
        writer.abandon();
        writer.close();
    }
    EXPECT_EQ(sink.writes, 0u);
    EXPECT_FALSE(sink.closed);
}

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
