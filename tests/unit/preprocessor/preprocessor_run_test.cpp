// Whole preprocessings from memory to memory, with libraries.
#include "preprocessor/preprocessor_run.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/memory_file_system.h"

namespace preprocessor {
namespace {

common::ExitStatus run_wode(common::MemoryFileSystem& files, const std::string& answers,
                            std::string& console_text) {
    std::istringstream in(answers);
    std::ostringstream out;
    std::ostringstream errors;
    common::Console console(in, out, common::LineEndEcho::kByConsole);
    common::StopRequest never_stop;
    const common::ExitStatus status = PreprocessorRun({console, errors, files, never_stop}).run();
    console_text = out.str();
    return status;
}

TEST(PreprocessorRun, ExpandsAMacroFromALibraryInMemory) {
    common::MemoryFileSystem files;
    files.put("LIB.ML", "macro show\r\nPRINT [1]\r\nendm\r\n");
    files.put("PROG.M", "library LIB\r\n$show 42\r\n");
    std::string console;
    EXPECT_EQ(run_wode(files, "PROG\n\n", console), common::ExitStatus::kDone);
    EXPECT_EQ(console, "WODE   V1.0B\n\nINPUT FILE [.M]:\nOUTPUT FILE [.P]:\n<PROG.P> DONE!\n");
    EXPECT_EQ(files.bytes("PROG.P"), "PRINT 42\r\n\x1a");
}

TEST(PreprocessorRun, ALibraryNamedLikeTheOutputIsRefusedAndKept) {
    common::MemoryFileSystem files;
    files.put("OUT.P", "kept as it is");
    files.put("PROG.M", "library OUT.P\r\n");
    std::string console;
    EXPECT_EQ(run_wode(files, "PROG\nOUT\n", console), common::ExitStatus::kNotDone);
    EXPECT_EQ(files.bytes("OUT.P"), "kept as it is");
}

}  // namespace
}  // namespace preprocessor
