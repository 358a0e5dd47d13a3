// Outputs on disk: nothing under the real name, and nothing new in the
// folder, until the run keeps the file; an old output stays whole till then.
#include "common/staged_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/file_system_error.h"

namespace common {
namespace {

namespace fs = std::filesystem;

class StagedOutputTest : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("staged_output_test_" + std::to_string(::getpid()) + "_" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), {}));
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }

    fs::path folder_;
};

TEST_F(StagedOutputTest, OldOutputStaysWholeUntilTheNewOneIsKept) {
    write("PROG.BAS", "old");
    StagedOutput output(path("PROG.BAS"));
    output.writer().write_line(std::string(200000, 'x'));
    EXPECT_EQ(read("PROG.BAS"), "old");
    output.commit();
    EXPECT_EQ(read("PROG.BAS"), std::string(200000, 'x') + "\r\n\x1a");
    EXPECT_EQ(entries(), 1u);
}

// On a file system with unnamed files (tmpfs, ext4) the folder holds no
// temporary name at all while the file is written.
TEST_F(StagedOutputTest, NothingNewInTheFolderWhileWriting) {
    StagedOutput output(path("PROG.BAS"));
    output.writer().write_line(std::string(200000, 'x'));
    EXPECT_EQ(entries(), 0u);
    output.discard(ExistingFile::kKeep);
    EXPECT_EQ(entries(), 0u);
}

// kirn, wode, mkbas and bas2p stage every output here: a name that the
// folder takes must stage, however near the longest it is.
TEST_F(StagedOutputTest, NamesUpToTheLongestAFolderTakesAreStaged) {
    for (const std::size_t length : {244u, 250u, 255u}) {
        const std::string name = std::string(length - 4, 'N') + ".BAS";
        StagedOutput output(path(name));
        output.writer().write_line("1 END");
        output.commit();
        EXPECT_EQ(read(name), "1 END\r\n\x1a") << length;
    }
    EXPECT_EQ(entries(), 3u);
}

TEST_F(StagedOutputTest, DiscardRemovesAnOldOutputOnlyWhenAsked) {
    write("KEEP.BAS", "old");
    write("GONE.BAS", "old");
    StagedOutput(path("KEEP.BAS")).discard(ExistingFile::kKeep);
    StagedOutput(path("GONE.BAS")).discard(ExistingFile::kRemove);
    EXPECT_EQ(read("KEEP.BAS"), "old");
    EXPECT_FALSE(fs::exists(path("GONE.BAS")));
}

TEST_F(StagedOutputTest, AnOutputInAMissingFolderFailsWithTheSystemsReason) {
    try {
        StagedOutput output(path("NO/PROG.BAS"));
        FAIL() << "created an output in a missing folder";
    } catch (const FileSystemError& error) {
        EXPECT_EQ(error.reason(), "No such file or directory");
    }
}

}  // namespace
}  // namespace common
