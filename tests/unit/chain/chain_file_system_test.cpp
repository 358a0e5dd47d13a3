// The structured source between wode and kirn stays in memory under its
// name, however the name is spelt; every other name is the one beneath.
#include "chain/chain_file_system.h"

#include <gtest/gtest.h>

#include "common/memory_file_system.h"

namespace chain {
namespace {

TEST(ChainFileSystem, KeepsTheStructuredSourceInMemoryAndShadowsNothing) {
    common::MemoryFileSystem beneath;
    beneath.put("games/PROG.P", "the user's own file\r\n");
    beneath.put("games/PROG.M", "prog\r\n");
    ChainFileSystem files(beneath, "games/PROG.P");

    // Until written, the name in memory is absent even where a file beneath has it.
    EXPECT_FALSE(files.present("games/PROG.P"));
    std::unique_ptr<common::OutputFile> made = files.create("games/./PROG.P");
    made->writer().write_line("pend");
    made->commit();
    EXPECT_TRUE(files.present("games/PROG.P"));
    EXPECT_TRUE(files.present("games/../games/PROG.P"));
    EXPECT_EQ(beneath.bytes("games/PROG.P"), "the user's own file\r\n");

    EXPECT_TRUE(files.same_file("games/PROG.P", "./games/PROG.P"));
    EXPECT_FALSE(files.same_file("games/PROG.P", "games/PROG.M"));
    EXPECT_TRUE(files.same_file("games/PROG.M", "games/PROG.M"));

    // Every other name is the file system's beneath.
    EXPECT_TRUE(files.present("games/PROG.M"));
    files.create("games/PROG.BAS")->commit();
    EXPECT_TRUE(beneath.exists("games/PROG.BAS"));
}

}  // namespace
}  // namespace chain
