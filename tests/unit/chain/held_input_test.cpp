// Standard input read once and held: every later read of "-" gets the
// same bytes, and writing "-" still goes to the file system beneath.
#include "chain/held_input.h"

#include <gtest/gtest.h>

namespace chain {
namespace {

TEST(HeldInput, EveryReadOfStandardInputGetsTheBytesReadAtTheStart) {
    common::MemoryFileSystem beneath;
    beneath.put("-", "PRINT 1\r\n");
    beneath.put("LIB.ML", "macro x\r\n");
    HeldInput files(beneath);
    beneath.put("-", "gone by now");  // as a stream that has been read
    EXPECT_EQ(common::whole_file(files, "-"), "PRINT 1\r\n");
    EXPECT_EQ(common::whole_file(files, "-"), "PRINT 1\r\n");
    EXPECT_EQ(common::whole_file(files, "LIB.ML"), "macro x\r\n");

    std::unique_ptr<common::OutputFile> output = files.create("-");
    output->writer().write_line("1 PRINT 1");
    output->commit();
    EXPECT_EQ(beneath.bytes("-").substr(0, 9), "1 PRINT 1");
    EXPECT_EQ(common::whole_file(files, "-"), "PRINT 1\r\n");
}

}  // namespace
}  // namespace chain
