// What a run writes, staged by role: kept files bear their names, all else
// goes on every way out, and files the run reads are never removed.
#include "common/run_files.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/file_system_error.h"
#include "common/memory_file_system.h"

namespace common {
namespace {

TEST(RunFiles, KeptFileBearsItsNameOnlyOnceKept) {
    MemoryFileSystem files;
    RunFiles run(files);
    run.create(FileRole::kOutput, "PROG.BAS").write_line("1 END");
    EXPECT_FALSE(files.holds("PROG.BAS"));
    run.keep(FileRole::kOutput);
    // The kept bytes are a finished text: the line gains CR LF and the file ends with byte 26, so
    // five characters become eight bytes.
    EXPECT_EQ(files.bytes("PROG.BAS"), "1 END\r\n\x1a");
}

TEST(RunFiles, WhatIsNotKeptGoesWhenTheRunEndsByAnException) {
    MemoryFileSystem files;
    files.put("PROG.E", "an old listing");
    try {
        // The run is declared inside the try block and the file system outside it, so unwinding
        // has already destroyed the run when the checks look, while the file system can still be
        // asked.
        RunFiles run(files);
        run.create(FileRole::kListing, "PROG.E").write_line("ERR# 1");
        run.create(FileRole::kOutput, "PROG.BAS").write_line("1 END");
        throw std::runtime_error("failure in the middle of the run");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(files.bytes("PROG.E"), "an old listing");
    EXPECT_FALSE(files.holds("PROG.BAS"));
}

TEST(RunFiles, DroppingRemovesAnOldFileOfTheNameUnlessTheRunReadsIt) {
    MemoryFileSystem files;
    files.put("OLD.BAS", "old output");
    files.put("LIB.P", "a library that is also the output's name");
    RunFiles run(files);
    // The noted read is what separates the two cases: both drops ask for kRemove, yet only OLD.BAS
    // goes. A drop also frees the role, so kOutput can be created a second time in the same run.
    run.note_read("LIB.P");
    run.create(FileRole::kOutput, "OLD.BAS");
    run.drop(FileRole::kOutput, ExistingFile::kRemove);
    EXPECT_FALSE(files.holds("OLD.BAS"));
    run.create(FileRole::kOutput, "LIB.P");
    run.drop(FileRole::kOutput, ExistingFile::kRemove);
    EXPECT_EQ(files.bytes("LIB.P"), "a library that is also the output's name");
}

TEST(RunFiles, NamesTheRoleOfAFileBeingWritten) {
    MemoryFileSystem files;
    RunFiles run(files);
    run.create(FileRole::kListing, "PROG.E");
    EXPECT_EQ(run.written_as("PROG.E"), FileRole::kListing);
    EXPECT_EQ(run.written_as("PROG.P"), std::nullopt);
    run.drop(FileRole::kListing, ExistingFile::kKeep);
    EXPECT_EQ(run.written_as("PROG.E"), std::nullopt);
}

TEST(RunFiles, KeepingAllGivesNoFileItsNameWhenOneCannotBeWritten) {
    MemoryFileSystem files(16);
    files.put("PROG.BAS", "old BASIC");
    files.put("PROG.MAP", "old map");
    RunFiles run(files);
    run.create(FileRole::kOutput, "PROG.BAS").write_line("1 END");
    // The limit is 16 bytes. PROG.BAS needs 8 and would fit, but this line alone has 20
    // characters, so keep_all has to fail without leaving the new PROG.BAS in place of the old
    // one.
    run.create(FileRole::kMap, "PROG.MAP").write_line(std::string(20, 'x'));
    EXPECT_THROW(run.keep_all(), FileSystemError);
    EXPECT_EQ(files.bytes("PROG.BAS"), "old BASIC");
    EXPECT_EQ(files.bytes("PROG.MAP"), "old map");
}

TEST(MemoryFileSystem, AWritePastTheLargestFileFailsLikeAFullDisk) {
    MemoryFileSystem files(16);
    RunFiles run(files);
    TextFileWriter& writer = run.create(FileRole::kOutput, "BIG.P");
    // This call stands outside EXPECT_THROW, so the oversized line must not throw here; the
    // failure comes out of keep.
    writer.write_line(std::string(20, 'x'));
    EXPECT_THROW(run.keep(FileRole::kOutput), FileSystemError);
    EXPECT_FALSE(files.holds("BIG.P"));
}

}  // namespace
}  // namespace common
