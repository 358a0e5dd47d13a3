// Whole imports from memory to memory: the structured source and its map
// as bytes, and the runs that write nothing.
#include "importer/import_run.h"

#include <gtest/gtest.h>

#include "common/line_digest.h"
#include "import_fixture.h"

namespace importer {
namespace {

using namespace std::string_literals;

// Runs whole imports over a memory file system and checks the exit status, the diagnostics and the
// files left behind. Most tests take the job built here, adjust it and pass it to
// import_in_memory, while the outputs stay in the test's own file system. They cover a normal
// import with its map, runs that must leave existing files alone, and the warning policies. The
// last test goes on through kirn to compare the statements that come back.
ImportJob job_with_map() {
    ImportJob job;
    job.input = "OLD.BAS";
    job.output = "OLD.P";
    job.map_file = "OLD.MAP";
    return job;
}

TEST(ImportRun, WritesTheSourceAndItsMap) {
    common::MemoryFileSystem files;
    files.put("OLD.BAS", "20 GOTO 10\r\n10 PRINT 1\r\n");
    const ImportResult result = import_in_memory(files, job_with_map());
    EXPECT_EQ(result.status, common::ExitStatus::kDone);
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(files.bytes("OLD.P"), "L10:\r\nPRINT 1\r\nGOTO L10\r\n\x1a");
    EXPECT_EQ(files.bytes("OLD.MAP"),
              "{\"format\":\"line-map\",\"output\":\"OLD.P\",\"products\":[\"OLD.P\",\"OLD.MAP\"],"
              "\"program\":\"bas2p\",\"source\":\"OLD.BAS\",\"version\":2}\n"
              "{\"digest\":\"" +
                  common::line_digest("L10:") +
                  "\",\"from\":[{\"basic\":10,\"file\":\"OLD.BAS\",\"line\":2}],\"line\":1}\n"
                  "{\"digest\":\"" +
                  common::line_digest("PRINT 1") +
                  "\",\"from\":[{\"basic\":10,\"file\":\"OLD.BAS\",\"line\":2}],\"line\":2}\n"
                  "{\"digest\":\"" +
                  common::line_digest("GOTO L10") +
                  "\",\"from\":[{\"basic\":20,\"file\":\"OLD.BAS\",\"line\":1}],\"line\":3}\n");
    // The input, the source and the map; a fourth would be a stray file.
    EXPECT_EQ(files.files().size(), 3u);
}

// The map that an earlier import of OLD.BAS wrote.
constexpr const char* kOlderMap =
    "{\"format\":\"line-map\",\"output\":\"OLD.P\",\"products\":[\"OLD.P\",\"OLD.MAP\"],"
    "\"program\":\"bas2p\",\"source\":\"OLD.BAS\",\"version\":2}\n";

TEST(ImportRun, WritesNothingAfterErrors) {
    struct Failure {
        std::string bytes;
        std::string diagnostic;
    };
    // The s suffix keeps the zero bytes, where a plain literal would end at the first one. "\x7F"
    // is split from "ELF" because the E would otherwise be read as another hex digit.
    const Failure failures[] = {
        {"10 ON X GOTO 20,30\r\n20 END\r\n", "OLD.BAS:1: error: line 30 does not exist"},
        {"\xFE\x12\x34"s, "OLD.BAS: error: a protected program"},
        {"\x89PNG\r\n\x1a\n\0\0"s, "OLD.BAS:1: error: a line of a program listing starts with"},
        {"\x7F"
         "ELF\x02\x01\x01\0\0"s,
         "OLD.BAS:1: error: the byte 0x00 is no character"},
        // Empty in every form, as SAVE writes a program after NEW too.
        {"", "OLD.BAS: error: the program is empty: it holds no numbered line"},
        {"   \r\n\r\n", "OLD.BAS: error: the program is empty: it holds no numbered line"},
        {"\xFF\0\0\x1a"s, "OLD.BAS: error: the program is empty: it holds no numbered line"},
    };
    for (const Failure& failure : failures) {
        common::MemoryFileSystem files;
        files.put("OLD.BAS", failure.bytes);
        files.put("OLD.MAP", kOlderMap);
        const ImportResult result = import_in_memory(files, job_with_map());
        EXPECT_EQ(result.status, common::ExitStatus::kNotDone);
        // rfind from position 0 matches only at the start, so this diagnostic must come first,
        // whatever follows it.
        EXPECT_EQ(result.errors.rfind(failure.diagnostic, 0), 0u) << result.errors;
        EXPECT_NE(result.errors.find("OLD.BAS: 1 error: no output written"), std::string::npos)
            << result.errors;
        EXPECT_FALSE(files.holds("OLD.P"));
        EXPECT_EQ(files.bytes("OLD.MAP"), kOlderMap);
    }
}

TEST(ImportRun, WarningsAreErrorsUnderWerrorAndSilentUnderW) {
    common::MemoryFileSystem files;
    // Comparing ERL with a line number draws a warning, and nothing else in this line does.
    files.put("OLD.BAS", "10 IF ERL=10 THEN 10\r\n");
    ImportJob job = job_with_map();
    job.warnings = common::WarningPolicy::kTreatAsErrors;
    EXPECT_EQ(import_in_memory(files, job).status, common::ExitStatus::kNotDone);
    EXPECT_FALSE(files.holds("OLD.P"));
    // The same files serve again: the refused run left no OLD.P, so the one read below comes from
    // this run.
    job.warnings = common::WarningPolicy::kSilence;
    const ImportResult silent = import_in_memory(files, job);
    EXPECT_EQ(silent.status, common::ExitStatus::kDone);
    EXPECT_EQ(silent.errors, "");
    EXPECT_EQ(files.bytes("OLD.P"), "L10:\r\nIF ERL=10 THEN L10\r\n\x1a");
}

TEST(ImportRun, RefusesToWriteOverItsInput) {
    common::MemoryFileSystem files;
    files.put("OLD.BAS", "10 END\r\n");
    ImportJob job = job_with_map();
    job.output = "OLD.BAS";
    EXPECT_EQ(import_in_memory(files, job).status, common::ExitStatus::kNotDone);
    EXPECT_EQ(files.bytes("OLD.BAS"), "10 END\r\n");
}

TEST(ImportRun, KirnTranslatesTheImportIntoTheSameStatements) {
    const RoundTrip trip = import_and_translate(
        "10 REM COUNT\r\n20 I=0\r\n30 I=I+1:PRINT I;:IF I<3 THEN 30\r\n"
        "40 ON I-2 GOSUB 60,70:END\r\n60 PRINT \"SIX\":RETURN\r\n70 RETURN\r\n");
    ASSERT_EQ(trip.import.status, common::ExitStatus::kDone) << trip.import.errors;
    EXPECT_EQ(trip.kirn_errors, "");
    EXPECT_EQ(trip.basic,
              "1 I=0\r\n2   'L30\r\n3 I=I+1:PRINT I;:IF I<3 THEN 3 \r\n"
              "4 ON I-2 GOSUB  6, 8:END\r\n5   'L60\r\n6 PRINT \"SIX\":RETURN\r\n"
              "7   'L70\r\n8 RETURN\r\n\x1a");
}

}  // namespace
}  // namespace importer
