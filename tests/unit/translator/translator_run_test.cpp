// Whole translations from memory to memory: the dialogue on string streams,
// the files in a MemoryFileSystem, many runs in one process.
#include "translator/translator_run.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/memory_file_system.h"

namespace translator {
namespace {

struct RunResult {
    common::ExitStatus status;
    std::string console;
    std::string errors;
};

// Feeds the answers, one per line, to a single run. The file system belongs to the caller, who can
// inspect afterwards what the run left in it.
RunResult run_kirn(common::MemoryFileSystem& files, const std::string& answers) {
    std::istringstream in(answers);
    std::ostringstream out;
    std::ostringstream errors;
    common::Console console(in, out, common::LineEndEcho::kByConsole);
    // Nothing here requests a stop, so the run goes on to its own end.
    common::StopRequest never_stop;
    const common::ExitStatus status = TranslatorRun({console, errors, files, never_stop}).run();
    return {status, out.str(), errors.str()};
}

// The answers are missing from this text, since a string stream has no terminal to echo them.
constexpr char kBanner[] = "KIRN   V1.1B\n\nINPUT FILE [.P]:\nOUTPUT FILE [.BAS]:\n";

TEST(TranslatorRun, TranslatesInMemoryAndLeavesOnlyTheOutput) {
    common::MemoryFileSystem files;
    files.put("PROG.P", "prog\r\nGOSUB show\r\npend\r\nproc show\r\nPRINT 1\r\nendp\r\n");
    // The empty second answer takes the output name from the input: PROG gives PROG.BAS.
    const RunResult result = run_kirn(files, "PROG\n\n");
    EXPECT_EQ(result.status, common::ExitStatus::kDone);
    EXPECT_EQ(result.console, std::string(kBanner) + "<PROG.BAS> DONE!\n");
    EXPECT_EQ(files.bytes("PROG.BAS"),
              "1 GOSUB 4 \r\n2 END\r\n3   'show\r\n4 PRINT 1\r\n5 RETURN\r\n\x1a");
    // Only the source and the output remain, so any working file is gone by now.
    EXPECT_EQ(files.files().size(), 2u);
}

TEST(TranslatorRun, RunsInOneProcessShareNothing) {
    common::MemoryFileSystem first;
    first.put("A.P", "when x\r\nPRINT 1\r\n");  // an unclosed block: errors
    common::MemoryFileSystem second;
    second.put("B.P", "PRINT 2\r\n");
    // The failing run comes first, so that leftover errors or open blocks would spoil the second.
    const RunResult failed = run_kirn(first, "A\n\n");
    const RunResult clean = run_kirn(second, "B\n\n");
    EXPECT_EQ(failed.status, common::ExitStatus::kNotDone);
    EXPECT_TRUE(first.holds("A.E"));
    EXPECT_FALSE(first.holds("A.BAS"));
    EXPECT_EQ(clean.status, common::ExitStatus::kDone);
    EXPECT_EQ(second.bytes("B.BAS"), "1 PRINT 2\r\n\x1a");
    EXPECT_FALSE(second.holds("B.E"));
}

// An undefined label comes to light only after pass one, yet the older PROG.BAS must not survive
// to pass for the result.
TEST(TranslatorRun, AMissingLabelDropsTheOutputAndAnOldOneOfItsName) {
    common::MemoryFileSystem files;
    files.put("PROG.P", "GOTO nowhere\r\n");
    files.put("PROG.BAS", "an older program");
    files.put("PROG.E", "an older listing");
    const RunResult result = run_kirn(files, "PROG\n\n");
    EXPECT_EQ(result.status, common::ExitStatus::kNotDone);
    EXPECT_FALSE(files.holds("PROG.BAS"));
    EXPECT_FALSE(files.holds("PROG.E"));  // pass one was clean
}

TEST(TranslatorRun, AFileSystemFailureIsReportedOnTheErrorStream) {
    common::MemoryFileSystem files(8);  // too small for the output
    // The source itself exceeds the limit of 8 but is stored all the same; the failure comes with
    // PROG.BAS.
    files.put("PROG.P", "PRINT \"a line longer than the disk\"\r\n");
    const RunResult result = run_kirn(files, "PROG\n\n");
    EXPECT_EQ(result.status, common::ExitStatus::kFileSystemFailure);
    EXPECT_EQ(result.console, kBanner);
    EXPECT_EQ(result.errors, "kirn: PROG.BAS: File too large\n");
    EXPECT_EQ(files.files().size(), 1u);
}

}  // namespace
}  // namespace translator
