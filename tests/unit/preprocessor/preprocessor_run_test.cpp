// Whole preprocessings from memory to memory, with libraries.
#include "preprocessor/preprocessor_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/memory_file_system.h"
#include "common/run_record.h"
#include "common/source_map.h"

namespace preprocessor {
namespace {

// Plays a dialogue in which each line of answers replies to one prompt. With "PROG\n\n" the first
// line names PROG.M, and the empty second line accepts the default output, PROG.P. The diagnostics
// written to errors are dropped here, so a test that needs them uses PreprocessorJobRun instead.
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
    // Neither the library line nor the macro definition leaves anything in the output; the call
    // alone becomes a line, with 42 put in for [1]. The byte 0x1A closes the file after the last
    // line end.
    EXPECT_EQ(files.bytes("PROG.P"), "PRINT 42\r\n\x1a");
}

// The answer OUT is completed to OUT.P, which is also the name on the library line. The status
// alone would not show that the old file survived, so its bytes are compared too.
TEST(PreprocessorRun, ALibraryNamedLikeTheOutputIsRefusedAndKept) {
    common::MemoryFileSystem files;
    files.put("OUT.P", "kept as it is");
    files.put("PROG.M", "library OUT.P\r\n");
    std::string console;
    EXPECT_EQ(run_wode(files, "PROG\nOUT\n", console), common::ExitStatus::kNotDone);
    EXPECT_EQ(files.bytes("OUT.P"), "kept as it is");
}

// Whole runs through preprocess(), as the command line and mkbas start
// them: a job with a map, a rule and a record.
class PreprocessorJobRun {
  public:
    // Keeps a reference, so the file system must outlive this object. Files and error text carry
    // over from one run() to the next: a second run sees the first one's output, and errors()
    // returns the messages of both.
    explicit PreprocessorJobRun(common::MemoryFileSystem& files) : files_(files) {}

    common::RunSummary run(const PreprocessingJob& job) {
        common::Console console(no_answers_, console_text_, common::LineEndEcho::kByConsole);
        return PreprocessorRun({console, errors_, files_, never_stop_}).preprocess(job);
    }
    std::string errors() const { return errors_.str(); }

  private:
    common::MemoryFileSystem& files_;
    std::istringstream no_answers_;
    std::ostringstream console_text_;
    std::ostringstream errors_;
    common::StopRequest never_stop_;
};

// An empty map or rule name asks for no such file. The folder src is what lets a line such as
// "library LIB" find src/LIB.ML, and job.record stays unset until a test points it at its own
// record.
PreprocessingJob job_writing(std::string map_file, std::string dependencies_file) {
    PreprocessingJob job;
    job.input = "src/MAIN.M";
    job.output = "src/MAIN.P";
    job.library_folders = {"src"};
    job.map_file = std::move(map_file);
    job.dependencies_file = std::move(dependencies_file);
    return job;
}

// A library found along the search folders, a call written over two lines
// that calls a macro that calls one, $if/$else, and a subroutine first
// requested inside that expansion and again later.
void put_mapped_sample(common::MemoryFileSystem& files) {
    // The numbers at the right are the line numbers the expected places refer to, so a line added
    // here shifts them. With arguments 4 and 7, outer writes PRINT 4;7 and passes 7 on to inner,
    // which writes A=7 and requests sub.
    files.put("src/LIB.ML",
              "macro outer\r\n"      // 1
              "PRINT [1];[2]\r\n"    // 2
              "$inner [2]\r\n"       // 3
              "endm\r\n"             // 4
              "macro inner\r\n"      // 5
              "A=[1]\r\n"            // 6
              "$$sub\r\n"            // 7
              "endm\r\n"             // 8
              "macro sub\r\n"        // 9
              "RETURN-FROM-SUB\r\n"  // 10
              "endm\r\n");           // 11
    files.put("src/MAIN.M",
              "library LIB\r\n"     // 1
              "REM start\r\n"       // 2
              "$outer 4, \\\\\r\n"  // 3
              "  7\r\n"             // 4
              "$if a = b\r\n"       // 5
              "NO\r\n"              // 6
              "$else\r\n"           // 7
              "YES\r\n"             // 8
              "$end\r\n"            // 9
              "$$sub\r\n"           // 10
              "END\r\n");           // 11
}

struct ExpectedCall {
    std::string macro;
    std::string file;
    int line;
};

struct ExpectedLine {
    std::string text;
    std::string file;
    int line;
    // Innermost call first, ending with the one in the main input; empty for a line that comes
    // from no macro.
    std::vector<ExpectedCall> calls;
};

// A failed ASSERT leaves only this helper, and the calling test goes on. The sizes are compared
// before any indexing, so a short map fails instead of being read past its end.
void expect_mapped(const common::SourceMap& map, const std::vector<ExpectedLine>& expected) {
    ASSERT_EQ(map.entries().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("output line " + std::to_string(i + 1) + ": " + expected[i].text);
        const common::MapEntry* entry = map.find(static_cast<int>(i) + 1);
        ASSERT_NE(entry, nullptr);
        ASSERT_EQ(entry->from.size(), 1u);
        const common::MapPlace& place = entry->from[0];
        EXPECT_EQ(map.file_name(place.file), expected[i].file);
        EXPECT_EQ(place.line, expected[i].line);
        ASSERT_EQ(place.calls.size(), expected[i].calls.size());
        for (std::size_t c = 0; c < place.calls.size(); ++c) {
            EXPECT_EQ(place.calls[c].macro, expected[i].calls[c].macro);
            EXPECT_EQ(map.file_name(place.calls[c].file), expected[i].calls[c].file);
            EXPECT_EQ(place.calls[c].line, expected[i].calls[c].line);
        }
    }
}

TEST(PreprocessorMap, EveryOutputLineIsMappedToItsSourceLineAndCalls) {
    common::MemoryFileSystem files;
    put_mapped_sample(files);
    common::RunRecord record;
    PreprocessingJob job = job_writing("src/MAIN.map", "src/MAIN.d");
    job.record = &record;
    PreprocessorJobRun run(files);
    ASSERT_EQ(run.run(job).status(), common::ExitStatus::kDone) << run.errors();

    // The body of sub stands once, after END, though it is requested twice: the subroutine text
    // follows the main program, and the second request adds nothing.
    ASSERT_EQ(files.bytes("src/MAIN.P"),
              "REM start\r\nPRINT 4;7\r\nA=7\r\nYES\r\nEND\r\nRETURN-FROM-SUB\r\n\x1a");
    const ExpectedCall outer{"outer", "src/MAIN.M", 3};
    const ExpectedCall inner{"inner", "src/LIB.ML", 3};
    const ExpectedCall sub{"sub", "src/LIB.ML", 7};
    const std::vector<ExpectedLine> expected = {
        {"REM start", "src/MAIN.M", 2, {}},
        {"PRINT 4;7", "src/LIB.ML", 2, {outer}},
        {"A=7", "src/LIB.ML", 6, {inner, outer}},
        {"YES", "src/MAIN.M", 8, {}},
        {"END", "src/MAIN.M", 11, {}},
        {"RETURN-FROM-SUB", "src/LIB.ML", 10, {sub, inner, outer}},
    };
    // The map is read back from its file and held to the same table as the one in the record, so a
    // loss in writing or reading shows up as a difference between the two checks.
    const common::SourceMap written = common::read_source_map(files.bytes("src/MAIN.map"));
    EXPECT_EQ(written.program, "wode");
    EXPECT_EQ(written.output, "src/MAIN.P");
    expect_mapped(written, expected);
    expect_mapped(record.map, expected);
    EXPECT_EQ(record.files_read, (std::vector<std::string>{"src/MAIN.M", "src/LIB.ML"}));
    // The library also gets a rule of its own without prerequisites, so that make does not stop
    // with a missing target once the library is deleted or renamed.
    EXPECT_EQ(files.bytes("src/MAIN.d"),
              "src/MAIN.P: \\\n src/MAIN.M \\\n src/LIB.ML\n\nsrc/LIB.ML:\n");
}

// Without a map the text is written in place; with one it is built first.
// Both must give the same bytes, and the map must follow an LF that a
// mixed-line-end file carries inside a line, which an editor counts.
TEST(PreprocessorMap, ALineWithAnLfInsideTakesTwoEditorLines) {
    common::MemoryFileSystem files;
    files.put("src/MAIN.M", "macro show\r\nPRINT [1]\r\nendm\r\n$show a\nb\r\nZZ\r\n");
    const std::string expected_output = "PRINT a\nb\r\nZZ\r\n\x1a";
    PreprocessorJobRun run(files);
    ASSERT_EQ(run.run(job_writing("", "")).status(), common::ExitStatus::kDone);
    ASSERT_EQ(files.bytes("src/MAIN.P"), expected_output);

    ASSERT_EQ(run.run(job_writing("src/MAIN.map", "")).status(), common::ExitStatus::kDone);
    EXPECT_EQ(files.bytes("src/MAIN.P"), expected_output);
    const common::SourceMap map = common::read_source_map(files.bytes("src/MAIN.map"));
    // Two entries cover three editor lines: the text after the inner LF has no entry of its own,
    // and the next entry skips to 3.
    ASSERT_EQ(map.entries().size(), 2u);
    EXPECT_EQ(map.entries()[0].line, 1);
    EXPECT_EQ(map.entries()[1].line, 3);
    EXPECT_EQ(map.entries()[1].from[0].line, 6);
}

TEST(PreprocessorMap, ARecordGetsTheMapWithoutAMapFile) {
    common::MemoryFileSystem files;
    files.put("src/MAIN.M", "PRINT 1\r\nPRINT 2\r\n");
    common::RunRecord record;
    PreprocessingJob job = job_writing("", "");
    job.record = &record;
    PreprocessorJobRun run(files);
    ASSERT_EQ(run.run(job).status(), common::ExitStatus::kDone);
    expect_mapped(record.map, {{"PRINT 1", "src/MAIN.M", 1, {}}, {"PRINT 2", "src/MAIN.M", 2, {}}});
    EXPECT_EQ(record.files_read, std::vector<std::string>{"src/MAIN.M"});
    EXPECT_EQ(files.files().size(), 2u);  // the input and the output
}

TEST(PreprocessorMap, DiagnosticsNameALibraryByThePathItWasFoundUnder) {
    common::MemoryFileSystem files;
    files.put("src/LIB.ML", "$nothere\r\n");
    files.put("src/MAIN.M", "library LIB\r\n");
    PreprocessorJobRun run(files);
    EXPECT_EQ(run.run(job_writing("", "")).status(), common::ExitStatus::kNotDone);
    // The source says only LIB; the message must carry the folder and the extension with which the
    // file was found.
    EXPECT_EQ(run.errors(), "src/LIB.ML:1:1: error: macro 'nothere' is not defined\n");
}

// A failed run leaves no map or rule: one from an earlier run would be
// taken for this run's.
TEST(PreprocessorMap, AFailedRunRemovesAnOldMapAndRule) {
    struct Case {
        const char* what;
        std::size_t largest_file;
        const char* source;
    };
    // The first limit, 1048576 bytes, is ample, so only the undefined macro fails that run. The
    // second allows 8 bytes, fewer than the 18 of the single output line, so writing fails
    // although the source has no error.
    const Case cases[] = {
        {"errors in the source", std::size_t{1} << 20, "$nothere\r\n"},
        {"a full disk", 8, "PRINT 1234567890\r\n"},
    };
    for (const Case& failure : cases) {
        SCOPED_TRACE(failure.what);
        common::MemoryFileSystem files(failure.largest_file);
        files.put("src/MAIN.M", failure.source);
        files.put("src/MAIN.map", "old map");
        files.put("src/MAIN.d", "old rule");
        PreprocessorJobRun run(files);
        // Compared with kDone only, because the two failures need not end with the same status.
        EXPECT_NE(run.run(job_writing("src/MAIN.map", "src/MAIN.d")).status(),
                  common::ExitStatus::kDone);
        EXPECT_FALSE(files.holds("src/MAIN.map"));
        EXPECT_FALSE(files.holds("src/MAIN.d"));
        EXPECT_EQ(files.bytes("src/MAIN.M"), failure.source);
    }
}

TEST(PreprocessorMap, AMapOrRuleNamedLikeAFileOfTheRunIsRefused) {
    struct Case {
        std::string map;
        std::string rule;
        std::string output;
        std::string refusal;
    };
    // When map and rule share a name, the refusal falls on the rule. The row with "-" shows that
    // this name is compared like the others.
    const Case cases[] = {
        {"src/MAIN.M", "", "src/MAIN.P", "CANNOT USE src/MAIN.M AS MAP: IT IS THE INPUT FILE"},
        {"", "src/MAIN.M", "src/MAIN.P",
         "CANNOT USE src/MAIN.M AS MAKE RULE: IT IS THE INPUT FILE"},
        {"src/OLD.P", "", "src/OLD.P", "CANNOT USE src/OLD.P AS MAP: IT IS THE OUTPUT FILE"},
        {"", "src/OLD.P", "src/OLD.P", "CANNOT USE src/OLD.P AS MAKE RULE: IT IS THE OUTPUT FILE"},
        {"src/OLD.P", "src/OLD.P", "src/MAIN.P",
         "CANNOT USE src/OLD.P AS MAKE RULE: IT IS THE MAP FILE"},
        {"-", "", "-", "CANNOT USE - AS MAP: IT IS THE OUTPUT FILE"},
    };
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.refusal);
        common::MemoryFileSystem files;
        files.put("src/MAIN.M", "PRINT 1\r\n");
        files.put("src/OLD.P", "kept");
        PreprocessingJob job = job_writing(refused.map, refused.rule);
        job.output = refused.output;
        PreprocessorJobRun run(files);
        const common::RunSummary summary = run.run(job);
        EXPECT_EQ(summary.status(), common::ExitStatus::kNotDone);
        EXPECT_EQ(summary.console_line(), refused.refusal);
        // Still just the two files put in above: the refusal comes before an output, map or rule
        // is created, even where the output name itself was free.
        EXPECT_EQ(files.files().size(), 2u);
        EXPECT_EQ(files.bytes("src/MAIN.M"), "PRINT 1\r\n");
        EXPECT_EQ(files.bytes("src/OLD.P"), "kept");
    }
}

TEST(PreprocessorMap, ALibraryThatIsTheMapOrRuleIsNotRead) {
    // Which libraries a run reads is known only when their library lines are met, so this clash is
    // reported as an error at that source line and not as a refusal of the job.
    const std::pair<PreprocessingJob, std::string> cases[] = {
        {job_writing("src/X.ML", ""), "library 'X.ML' is the map file: it is not read"},
        {job_writing("", "src/X.ML"), "library 'X.ML' is the make rule file: it is not read"},
    };
    for (const auto& [job, explanation] : cases) {
        SCOPED_TRACE(explanation);
        common::MemoryFileSystem files;
        files.put("src/X.ML", "macro x\r\nPRINT X\r\nendm\r\n");
        files.put("src/MAIN.M", "library X\r\n");
        PreprocessorJobRun run(files);
        EXPECT_EQ(run.run(job).status(), common::ExitStatus::kNotDone);
        EXPECT_EQ(run.errors(), "src/MAIN.M:1: error: " + explanation + "\n");
        // A failed run removes a file standing under its map or rule name, as the test of old maps
        // shows. Here that name belongs to a library, so its bytes must survive the failure.
        EXPECT_EQ(files.bytes("src/X.ML"), "macro x\r\nPRINT X\r\nendm\r\n");
        EXPECT_FALSE(files.holds("src/MAIN.P"));
    }
}

}  // namespace
}  // namespace preprocessor
