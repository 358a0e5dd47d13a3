// The chain every front end runs, in memory: which programs run, what the
// map and the record of files read say, and the refusal of mixed line ends.
#include "chain/chain.h"

#include <gtest/gtest.h>

#include <sstream>

#include "../translator/collected_lines.h"
#include "common/console.h"
#include "common/memory_file_system.h"

namespace chain {
namespace {

// Whole chains run here without touching the disk: a test puts sources into the memory file
// system, builds a job with job_for, runs it through ChainInMemory and then looks at the outcome,
// the files and the programs heard. The listener appends each program's name as it ends, so the
// order of the list is the order of the run. Since that list and the files stay in the
// ChainInMemory, a test that compares two runs makes two of them.
struct Heard : ChainListener {
    std::vector<std::string> programs;
    void ended(const char* program, const std::string&, const common::RunSummary&) override {
        programs.push_back(program);
    }
};

// Members are initialized in the order they are declared, so the two streams must stay above the
// console that is built on them.
struct ChainInMemory {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream errors;
    common::Console console{in, out, common::LineEndEcho::kByConsole};
    common::MemoryFileSystem files;
    common::StopRequest stop;
    Heard heard;

    ChainOutcome run(const ChainJob& job) {
        return Chain::run(job, {console, errors, files, stop}, heard);
    }
};

// Gives the names the chain needs and leaves the other fields at their defaults. A structured
// source is its own structured file; a macro source gets MAIN.P as the name between the programs.
ChainJob job_for(const std::string& source, SourceLanguage language) {
    ChainJob job;
    job.source = source;
    job.language = language;
    job.structured = language == SourceLanguage::kMacro ? "MAIN.P" : source;
    job.output = "MAIN.BAS";
    return job;
}

TEST(Chain, MacroSourceRunsWodeIntoKirnAndMapsToTheMacroLines) {
    ChainInMemory chain;
    chain.files.put("LIB.ML", "macro greet\r\nPRINT \"hi\"\r\nendm\r\n");
    chain.files.put("MAIN.M", "library LIB\r\nprog\r\n$greet\r\npend\r\n");
    const ChainOutcome outcome = chain.run(job_for("MAIN.M", SourceLanguage::kMacro));
    ASSERT_EQ(outcome.status, common::ExitStatus::kDone) << chain.errors.str();
    EXPECT_EQ(chain.heard.programs, (std::vector<std::string>{"wode", "kirn"}));
    // The structured source between the programs is not the user's.
    EXPECT_EQ(outcome.files_read, (std::vector<std::string>{"MAIN.M", "LIB.ML"}));
    EXPECT_EQ(outcome.map.program, "mkbas");
    // The loop proves two things: no place in the map names MAIN.P, so lines are traced through it
    // to the user's files, and at least one place names LIB.ML, where the body of greet stands.
    bool from_library = false;
    for (const common::MapEntry& entry : outcome.map.entries()) {
        for (const common::MapPlace& place : entry.from) {
            EXPECT_NE(outcome.map.file_name(place.file), "MAIN.P");
            from_library = from_library || outcome.map.file_name(place.file) == "LIB.ML";
        }
    }
    EXPECT_TRUE(from_library);
    EXPECT_NE(chain.files.bytes("MAIN.BAS").find("PRINT \"hi\""), std::string::npos);
}

TEST(Chain, StructuredSourceRunsKirnAlone) {
    ChainInMemory chain;
    chain.files.put("MAIN.P", "prog\r\nPRINT 1\r\npend\r\n");
    const ChainOutcome outcome = chain.run(job_for("MAIN.P", SourceLanguage::kStructured));
    ASSERT_EQ(outcome.status, common::ExitStatus::kDone) << chain.errors.str();
    EXPECT_EQ(chain.heard.programs, (std::vector<std::string>{"kirn"}));
    EXPECT_EQ(outcome.files_read, (std::vector<std::string>{"MAIN.P"}));
}

// A sink the job gives receives exactly the lines the text file would hold,
// with their numbers, and no file is made.
TEST(Chain, AGivenSinkReceivesTheLinesOfTheTextFile) {
    const std::string source =
        "prog\r\nfor i = 1 to 3\r\nagain:\r\nIF i THEN GOSUB show ELSE again\r\n"
        "next\r\nON i GOTO again,again\r\npend\r\nproc show\r\nPRINT i\r\nendp\r\n";
    // The source has jumps by label, a GOSUB and an ON GOTO, so that the two numberings have
    // targets to treat.
    for (const translator::Numbering numbering :
         {translator::Numbering::kEveryLine, translator::Numbering::kTargetsOnly}) {
        ChainInMemory to_file;
        to_file.files.put("MAIN.P", source);
        ChainJob job = job_for("MAIN.P", SourceLanguage::kStructured);
        job.numbering = numbering;
        ASSERT_EQ(to_file.run(job).status, common::ExitStatus::kDone) << to_file.errors.str();

        ChainInMemory to_sink;
        to_sink.files.put("MAIN.P", source);
        translator::CollectedLines collected;
        // The second run takes the same job with only the sink added, so a difference in the lines
        // can come from nothing else. The sink is a local of this pass and must outlive the run.
        job.sink = &collected;
        ASSERT_EQ(to_sink.run(job).status, common::ExitStatus::kDone) << to_sink.errors.str();
        // The job still names MAIN.BAS as its output, but a sink takes its place.
        EXPECT_FALSE(to_sink.files.holds("MAIN.BAS"));

        std::string as_file;
        for (std::size_t i = 0; i < collected.lines.size(); ++i) {
            // Numbers count from 1 without a gap under both numberings, so the first line
            // collected is 1 and the ninth is 9.
            EXPECT_EQ(collected.lines[i].number, static_cast<int>(i) + 1);
            as_file += collected.lines[i].text + "\r\n";
        }
        // The text file closes with the byte 1A after its last line end. The sink gets lines only,
        // so the byte is added here before comparing.
        EXPECT_EQ(as_file + "\x1a", to_file.files.bytes("MAIN.BAS"));
        // Without a lower bound, two empty results would pass as equal.
        EXPECT_GT(collected.lines.size(), 8u);
    }
}

// A failed wode ends the chain with what it read, and kirn never runs.
TEST(Chain, FailedWodeStopsTheChainWithTheFilesReadSoFar) {
    ChainInMemory chain;
    chain.files.put("MAIN.M", "prog\r\n$nothing\r\npend\r\n");
    const ChainOutcome outcome = chain.run(job_for("MAIN.M", SourceLanguage::kMacro));
    EXPECT_NE(outcome.status, common::ExitStatus::kDone);
    // No macro called nothing is defined, so wode fails. The listener hears of a program that
    // failed as well as of one that succeeded.
    EXPECT_EQ(chain.heard.programs, (std::vector<std::string>{"wode"}));
    EXPECT_EQ(outcome.files_read, (std::vector<std::string>{"MAIN.M"}));
    EXPECT_TRUE(outcome.map.entries().empty());
    EXPECT_FALSE(chain.files.present("MAIN.BAS"));
}

TEST(Chain, RefusesASourceThatMixesLineEndsAtTheFirstLoneLineFeed) {
    common::MemoryFileSystem files;
    files.put("CLEAN.P", "prog\r\nPRINT 1\r\npend\r\n");
    files.put("MIXED.P", "prog\r\nPRINT 1\r\nPRINT 2\nPRINT 3\npend\r\n");
    EXPECT_TRUE(Chain::refusal_of_source(job_for("CLEAN.P", SourceLanguage::kStructured), files)
                    .lines.empty());
    const SourceRefusal refusal =
        Chain::refusal_of_source(job_for("MIXED.P", SourceLanguage::kStructured), files);
    ASSERT_EQ(refusal.lines.size(), 2u);
    EXPECT_EQ(refusal.line, 3);
    // A result of 0 from rfind with position 0 means that the text starts with these words; what
    // follows them is left open.
    EXPECT_EQ(refusal.lines[0].rfind("MIXED.P mixes DOS line ends", 0), 0u);
}

}  // namespace
}  // namespace chain
