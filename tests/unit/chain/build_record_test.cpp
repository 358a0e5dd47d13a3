// A build record read back as written, and files of a record's name that
// are not records, which mkbas must neither trust nor replace.
#include "chain/build_record.h"

#include <gtest/gtest.h>

#include "common/text_file_writer.h"

namespace chain {
namespace {

std::string written(const BuildRecord& record) {
    std::string bytes;
    {
        // The writer refers to bytes through its sink, so it is closed and destroyed in this inner
        // block before bytes is returned.
        common::TextFileWriter writer(common::string_sink(bytes));
        writer.set_line_ends(common::LineEnds::kUnix);
        write_build_record(record, writer);
        writer.close();
    }
    return bytes;
}

TEST(BuildRecord, ReadsBackWhatIsWritten) {
    // The second name holds a blank and double quotes, so it survives only if writing and reading
    // agree on how to quote.
    const BuildRecord record{"MAIN.M", {"MAIN.M", "../lib/a \"b\".ML", "NOTES.INC"}};
    const std::optional<BuildRecord> read = read_build_record(written(record));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->program, "MAIN.M");
    EXPECT_EQ(read->read, record.read);
}

TEST(BuildRecord, OtherFilesAreNoRecords) {
    const std::string whole = written({"MAIN.M", {"MAIN.M", "LIB.ML"}});
    // In order: empty text, foreign text, another format, another version, no program, a record
    // without its last byte, and a whole record followed by a line whose read value is a number.
    const std::string cases[] = {
        "",
        "mine\n",
        "{\"format\":\"line-map\",\"program\":\"MAIN.M\",\"version\":1}\n",
        "{\"format\":\"build-record\",\"program\":\"MAIN.M\",\"version\":2}\n",
        "{\"format\":\"build-record\",\"version\":1}\n",
        whole.substr(0, whole.size() - 1),  // cut short
        whole + "{\"read\":7}\n",
    };
    for (const std::string& text : cases) {
        EXPECT_FALSE(read_build_record(text)) << text;
    }
}

TEST(BuildRecord, NamesAreHiddenAndKnownByTheirEnd) {
    EXPECT_EQ(build_record_name("MAIN.M"), ".MAIN.M.mkbas-build");
    // Each slash becomes %2F and each percent sign %25, which keeps the record name free of
    // folders and an escape distinct from a literal percent sign.
    EXPECT_EQ(build_record_name("src/50%/MAIN.P"), ".src%2F50%25%2FMAIN.P.mkbas-build");
    EXPECT_TRUE(is_build_record_name(".src%2FMAIN.M.mkbas-build"));
    // These lack, in turn, the leading dot, the program name, both dot and ending, and the ending
    // alone.
    for (const char* other : {"MAIN.M.mkbas-build", ".mkbas-build", "MAIN.M", ".MAIN.M"}) {
        EXPECT_FALSE(is_build_record_name(other)) << other;
    }
}

}  // namespace
}  // namespace chain
