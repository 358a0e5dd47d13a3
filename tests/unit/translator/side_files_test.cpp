// The map and the make rule of whole translations in memory: every BASIC
// line traced to the file and line it came from, the record a caller gets,
// and no map or rule after a failed or refused run.
#include "translator/side_files.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/memory_file_system.h"
#include "common/source_map.h"
#include "pass_one_fixture.h"
#include "translator/translator_run.h"

namespace translator {
namespace {

using testing_support::dos_text;
using testing_support::split_lines;

struct Translated {
    common::RunSummary summary;
    std::string errors;
};

Translated translate(common::MemoryFileSystem& files, const TranslationJob& job) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream errors;
    common::Console console(in, out, common::LineEndEcho::kByConsole);
    common::StopRequest never_stop;
    const common::RunSummary summary =
        TranslatorRun({console, errors, files, never_stop}).translate(job);
    return {summary, errors.str()};
}

TranslationJob job_with_map() {
    TranslationJob job;
    job.input = "MAIN.P";
    job.output = "MAIN.BAS";
    job.map_file = "MAIN.MAP";
    job.dependencies_file = "MAIN.D";
    return job;
}

struct Place {
    std::string file;
    int line;
};

struct ExpectedLine {
    std::string text;  // after the line number, or its blanks
    std::vector<Place> from;
};

void put_sample(common::MemoryFileSystem& files) {
    files.put("MAIN.P", dos_text({
                            "prog",           // 1
                            "GOSUB show",     // 2
                            "+LIB",           // 3
                            "PRINT 1 |",      // 4
                            "PRINT 2",        // 5
                            "pend",           // 6
                            "proc show",      // 7
                            "when x>1",       // 8
                            "PRINT \"a\"",    // 9
                            "else",           // 10
                            "PRINT \"b\"",    // 11
                            "endw",           // 12
                            "repeat",         // 13
                            "x=x+1",          // 14
                            "until x>5",      // 15
                            "loop when y<3",  // 16
                            "y=y+1",          // 17
                            "endl",           // 18
                            "switch x",       // 19
                            "case 1",         // 20
                            "PRINT 1",        // 21
                            "break",          // 22
                            "endc",           // 23
                            "endp",           // 24
                            "done:",          // 25
                            "",               // 26
                            "--",             // 27: read after the label, and dropped
                        }));
    files.put("LIB.INC", dos_text({"PRINT \"lib\"", "x=1 |", "y=2"}));
}

// Every kind of line kirn writes, with the lines it comes from: plain and
// joined lines of both files, the jumps and ends that structure
// statements make, label comment lines, and the final line for the label
// left waiting, which comes from the label and not from the lines after it.
const std::vector<ExpectedLine> kSampleLines = {
    {"GOSUB 7 ", {{"MAIN.P", 2}}},
    {"PRINT \"lib\"", {{"LIB.INC", 1}}},
    {"x=1 :y=2", {{"LIB.INC", 2}, {"LIB.INC", 3}}},
    {"PRINT 1 :PRINT 2", {{"MAIN.P", 4}, {"MAIN.P", 5}}},
    {"END", {{"MAIN.P", 6}}},
    {"  'show", {{"MAIN.P", 7}}},
    {"IF NOT(x>1) GOTO 10 ", {{"MAIN.P", 8}}},
    {"PRINT \"a\"", {{"MAIN.P", 9}}},
    {"GOTO 11 ", {{"MAIN.P", 10}}},
    {"PRINT \"b\"", {{"MAIN.P", 11}}},
    {"x=x+1", {{"MAIN.P", 14}}},
    {"IF NOT(x>5) GOTO 11 ", {{"MAIN.P", 15}}},
    {"IF NOT(y<3) GOTO 16 ", {{"MAIN.P", 16}}},
    {"y=y+1", {{"MAIN.P", 17}}},
    {"GOTO 13 ", {{"MAIN.P", 18}}},
    {"IF(x<>1) GOTO 19 ", {{"MAIN.P", 20}}},
    {"PRINT 1", {{"MAIN.P", 21}}},
    {"GOTO 19 ", {{"MAIN.P", 22}}},
    {"RETURN", {{"MAIN.P", 24}}},
    {"  'done", {{"MAIN.P", 25}}},
    {"'", {{"MAIN.P", 25}}},
};

void expect_map_of(const common::SourceMap& map, const std::vector<ExpectedLine>& expected,
                   const std::vector<std::string>& written) {
    ASSERT_EQ(map.entries().size(), expected.size());
    ASSERT_EQ(written.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        SCOPED_TRACE("BASIC line " + std::to_string(number));
        // After the number, or as many blanks, and one blank.
        EXPECT_EQ(written[i].substr(std::to_string(number).size() + 1), expected[i].text);
        const common::MapEntry* entry = map.find(number);
        ASSERT_NE(entry, nullptr);
        ASSERT_EQ(entry->from.size(), expected[i].from.size());
        for (std::size_t part = 0; part < entry->from.size(); ++part) {
            EXPECT_EQ(map.file_name(entry->from[part].file), expected[i].from[part].file);
            EXPECT_EQ(entry->from[part].line, expected[i].from[part].line);
            EXPECT_TRUE(entry->from[part].calls.empty());
        }
    }
}

TEST(SideFiles, TheMapTracesEveryBasicLineToItsFileAndLine) {
    common::MemoryFileSystem files;
    put_sample(files);
    const Translated run = translate(files, job_with_map());
    ASSERT_EQ(run.summary.status(), common::ExitStatus::kDone) << run.errors;
    const common::SourceMap map = common::read_source_map(files.bytes("MAIN.MAP"));
    EXPECT_EQ(map.program, "kirn");
    EXPECT_EQ(map.output, "MAIN.BAS");
    expect_map_of(map, kSampleLines, split_lines(files.bytes("MAIN.BAS")));
    EXPECT_EQ(files.bytes("MAIN.D"), "MAIN.BAS: \\\n MAIN.P \\\n LIB.INC\n\nLIB.INC:\n");
}

// Under target-only numbering a line keeps its number in the map, whether
// the output shows it or not.
TEST(SideFiles, TargetOnlyNumberingMapsTheLinesByTheNumbersKirnCounts) {
    common::MemoryFileSystem files;
    put_sample(files);
    TranslationJob job = job_with_map();
    job.numbering = Numbering::kTargetsOnly;
    ASSERT_EQ(translate(files, job).summary.status(), common::ExitStatus::kDone);
    const std::vector<std::string> written = split_lines(files.bytes("MAIN.BAS"));
    ASSERT_EQ(written.size(), kSampleLines.size());
    EXPECT_EQ(written[1], "  PRINT \"lib\"");  // no jump leads to it
    expect_map_of(common::read_source_map(files.bytes("MAIN.MAP")), kSampleLines, written);
}

// A statement joined past 250 characters is split: each piece comes from
// the parts it holds.
TEST(SideFiles, EachPieceOfASplitJoinedStatementComesFromItsParts) {
    common::MemoryFileSystem files;
    const std::string long_print = "PRINT \"" + std::string(240, 'a') + "\"";
    files.put("MAIN.P", dos_text({"PRINT 1 |", "PRINT 2 |", long_print, "PRINT 3"}));
    const Translated run = translate(files, job_with_map());
    ASSERT_EQ(run.summary.status(), common::ExitStatus::kDone) << run.errors;
    expect_map_of(common::read_source_map(files.bytes("MAIN.MAP")),
                  {{"PRINT 1 :PRINT 2 ", {{"MAIN.P", 1}, {"MAIN.P", 2}}},
                   {long_print, {{"MAIN.P", 3}}},
                   {"PRINT 3", {{"MAIN.P", 4}}}},
                  split_lines(files.bytes("MAIN.BAS")));
}

// A caller gets the map without a map file, and the files read once each,
// in the order read, named as the diagnostics name them.
TEST(SideFiles, TheRecordHoldsTheMapAndTheFilesRead) {
    common::MemoryFileSystem files;
    files.put("MAIN.P", dos_text({"+AA", "-BB", "+AA", "PRINT 1 |", "PRINT 2"}));
    files.put("AA.INC", dos_text({"PRINT \"a\""}));
    files.put("BB.INC", dos_text({"PRINT \"b\""}));
    TranslationJob job;
    job.input = "MAIN.P";
    job.output = "MAIN.BAS";
    common::RunRecord record;
    job.record = &record;
    ASSERT_EQ(translate(files, job).summary.status(), common::ExitStatus::kDone);
    EXPECT_EQ(record.files_read, (std::vector<std::string>{"MAIN.P", "AA.INC", "BB.INC"}));
    EXPECT_EQ(record.map.output, "MAIN.BAS");
    expect_map_of(record.map,
                  {{"PRINT \"a\"", {{"AA.INC", 1}}},
                   {"PRINT \"a\"", {{"AA.INC", 1}}},
                   {"PRINT 1 :PRINT 2", {{"MAIN.P", 4}, {"MAIN.P", 5}}},
                   {"PRINT \"b\"", {{"BB.INC", 1}}}},
                  split_lines(files.bytes("MAIN.BAS")));
    EXPECT_EQ(files.files().size(), 4u);  // no map file, no rule
}

// The diagnostics of a source made in memory are shown where it came from.
class TenTimesTheLine : public common::PlaceTranslation {
  public:
    common::SourceLocation translate(const common::SourceLocation& where,
                                     std::vector<common::Note>& notes) const override {
        notes.push_back({{"MAIN.M", 1, 0}, "in expansion of macro 'm'"});
        return {"MAIN.M", where.line * 10, 0};
    }
};

TEST(SideFiles, DiagnosticsGoThroughThePlaceTranslation) {
    common::MemoryFileSystem files;
    files.put("MAIN.P", dos_text({"PRINT 1", "when x"}));
    TranslationJob job = job_with_map();
    const TenTimesTheLine translation;
    job.place_translation = &translation;
    common::RunRecord record;
    job.record = &record;
    const Translated run = translate(files, job);
    EXPECT_EQ(run.summary.status(), common::ExitStatus::kNotDone);
    EXPECT_EQ(run.errors.find("MAIN.M:20: error: "), 0u) << run.errors;
    EXPECT_NE(run.errors.find("\nMAIN.M:1: note: in expansion of macro 'm'\n"), std::string::npos)
        << run.errors;
    // What was read, for the caller's record of the build; no map.
    EXPECT_EQ(record.files_read, std::vector<std::string>{"MAIN.P"});
    EXPECT_TRUE(record.map.entries().empty());
}

// Errors in pass one, with and without the listing, and in pass two: no
// map, no rule, and no old ones of their names either.
TEST(SideFiles, AFailedRunLeavesNoMapAndNoRule) {
    const struct {
        const char* what;
        std::string source;
        std::string listing;
    } cases[] = {
        {"an unclosed block", dos_text({"when x", "PRINT 1"}), ""},
        {"an unclosed block, listed", dos_text({"when x", "PRINT 1"}), "MAIN.E"},
        {"a missing label", dos_text({"GOTO nowhere"}), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        common::MemoryFileSystem files;
        files.put("MAIN.P", c.source);
        files.put("MAIN.MAP", "an old map");
        files.put("MAIN.D", "an old rule");
        TranslationJob job = job_with_map();
        job.listing = c.listing;
        EXPECT_EQ(translate(files, job).summary.status(), common::ExitStatus::kNotDone);
        EXPECT_FALSE(files.holds("MAIN.MAP"));
        EXPECT_FALSE(files.holds("MAIN.D"));
        EXPECT_FALSE(files.holds("MAIN.BAS"));
        EXPECT_EQ(files.holds("MAIN.E"), !c.listing.empty());
    }
}

// A file named as the map or the rule that is also read, or written as
// something else, is refused before anything is written, and nothing is
// removed.
TEST(SideFiles, AMapOrRuleThatIsAnotherFileOfTheRunIsRefused) {
    const struct {
        std::string map;
        std::string rule;
        std::string listing;
        std::string refusal;
    } cases[] = {
        {"MAIN.P", "", "", "CANNOT USE MAIN.P AS MAP: IT IS AN INPUT FILE"},
        {"MAIN.BAS", "", "", "CANNOT USE MAIN.BAS AS MAP: IT IS THE OUTPUT FILE"},
        {"MAIN.E", "", "MAIN.E", "CANNOT USE MAIN.E AS MAP: IT IS THE ERROR LISTING"},
        {"LIB.INC", "", "", "CANNOT USE LIB.INC AS MAP: IT IS AN INPUT FILE"},
        {"", "MAIN.P", "", "CANNOT USE MAIN.P AS DEPENDENCY RULE: IT IS AN INPUT FILE"},
        {"", "MAIN.BAS", "", "CANNOT USE MAIN.BAS AS DEPENDENCY RULE: IT IS THE OUTPUT FILE"},
        {"MAIN.MAP", "MAIN.MAP", "", "CANNOT USE MAIN.MAP AS DEPENDENCY RULE: IT IS THE MAP"},
        {"", "LIB.INC", "", "CANNOT USE LIB.INC AS DEPENDENCY RULE: IT IS AN INPUT FILE"},
        {"", "LATER.INC", "", "CANNOT USE LATER.INC AS DEPENDENCY RULE: IT IS AN INPUT FILE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        common::MemoryFileSystem files;
        files.put("MAIN.P", dos_text({"+LIB", "-LATER", "PRINT 1"}));
        files.put("LIB.INC", dos_text({"PRINT 2"}));
        files.put("LATER.INC", dos_text({"PRINT 3"}));
        files.put("MAIN.BAS", "an old output");
        const auto before = files.files();
        TranslationJob job = job_with_map();
        job.map_file = c.map;
        job.dependencies_file = c.rule;
        job.listing = c.listing;
        const Translated run = translate(files, job);
        EXPECT_EQ(run.summary.status(), common::ExitStatus::kNotDone);
        EXPECT_EQ(run.summary.console_line(), c.refusal);
        EXPECT_EQ(files.files(), before);
    }
}

// An include named as the map in a run that fails is read, so it stays.
TEST(SideFiles, AFailedRunKeepsAnIncludeNamedAsTheMap) {
    common::MemoryFileSystem files;
    files.put("MAIN.P", dos_text({"+LIB", "when x"}));
    files.put("LIB.INC", dos_text({"PRINT 2"}));
    TranslationJob job = job_with_map();
    job.map_file = "LIB.INC";
    EXPECT_EQ(translate(files, job).summary.status(), common::ExitStatus::kNotDone);
    EXPECT_EQ(files.bytes("LIB.INC"), dos_text({"PRINT 2"}));
}

}  // namespace
}  // namespace translator
