// What mkbas works on, from its options and the files there: the source
// found, the language, and the names of every product.
#include "chain/chain_job.h"

#include <gtest/gtest.h>

#include <utility>

#include "common/memory_file_system.h"

namespace chain {
namespace {

// Options and files go into chain_job_of over an in-memory file system, and what comes back is
// either a job, compared name by name, or a refusal, compared as whole text. An empty refusal is
// what marks a usable job, so it is checked before the job's fields are. The table rows share one
// set of files but build their own options, so no row depends on the one before it.
struct JobCase {
    const char* name;
    const char* source;
    const char* output;  // -o, or ""
    SourceLanguage language;
    const char* found;
    const char* structured;
    const char* basic;
    const char* map;
    const char* listing;
};

TEST(ChainJob, NamesEveryProductFromTheSource) {
    common::MemoryFileSystem files;
    // BOTH exists with either extension so that a name without one has two candidates, and the
    // macro source must win. GAME.V1.P has two dots, so only a cut at the last one gives
    // GAME.V1.BAS.
    for (const char* name : {"GAME.M", "only/TOOL.P", "GAME.V1.P", "BOTH.M", "BOTH.P"}) {
        files.put(name, "pend\r\n");
    }
    // The output name moves the map but not the other products: with -o out/PLAY the map is
    // out/PLAY.MAP, while the structured source and the listing still follow GAME.M as GAME.P and
    // GAME.E.
    const JobCase cases[] = {
        {"macro source named without extension", "GAME", "", SourceLanguage::kMacro, "GAME.M",
         "GAME.P", "GAME.BAS", "GAME.MAP", "GAME.E"},
        {"structured source in a folder", "only/TOOL", "", SourceLanguage::kStructured,
         "only/TOOL.P", "only/TOOL.P", "only/TOOL.BAS", "only/TOOL.MAP", "only/TOOL.E"},
        {"the stem ends at the last dot", "GAME.V1.P", "", SourceLanguage::kStructured, "GAME.V1.P",
         "GAME.V1.P", "GAME.V1.BAS", "GAME.V1.MAP", "GAME.V1.E"},
        {"a macro source before a structured one", "BOTH", "", SourceLanguage::kMacro, "BOTH.M",
         "BOTH.P", "BOTH.BAS", "BOTH.MAP", "BOTH.E"},
        {"an output is used as given", "GAME.M", "out/PLAY", SourceLanguage::kMacro, "GAME.M",
         "GAME.P", "out/PLAY", "out/PLAY.MAP", "GAME.E"},
        {"an output with an extension keeps it", "GAME.M", "PLAY.TXT", SourceLanguage::kMacro,
         "GAME.M", "GAME.P", "PLAY.TXT", "PLAY.MAP", "GAME.E"},
        {"standard output gets no map", "GAME.M", "-", SourceLanguage::kMacro, "GAME.M", "GAME.P",
         "-", "", "GAME.E"},
    };
    for (const JobCase& c : cases) {
        SCOPED_TRACE(c.name);
        MkbasOptions options;
        options.source = c.source;
        options.output = c.output;
        const ChainJobOrRefusal result = chain_job_of(options, files);
        // A refused job has no names worth comparing, so the test stops here instead of reporting
        // each field as wrong.
        ASSERT_EQ(result.refusal, "");
        EXPECT_EQ(result.job.language, c.language);
        EXPECT_EQ(result.job.source, c.found);
        EXPECT_EQ(result.job.structured, c.structured);
        EXPECT_EQ(result.job.output, c.basic);
        EXPECT_EQ(result.job.map, c.map);
        EXPECT_EQ(result.job.listing, c.listing);
    }
}

// Standard input has no extension: its text tells its language, as it
// does for the language server; it is translated to standard output, with
// no map and no listing.
TEST(ChainJob, StandardInputIsOfTheLanguageItsTextShows) {
    // Both texts begin with the same PRINT line, so only what follows can decide: the $hello call
    // makes the first a macro source, the when and endw pair makes the second a structured one.
    for (const auto& [text, language] :
         {std::pair{"PRINT 1\r\n  $hello\r\n", SourceLanguage::kMacro},
          std::pair{"PRINT 1\r\nwhen x\r\nendw\r\n", SourceLanguage::kStructured}}) {
        SCOPED_TRACE(text);
        common::MemoryFileSystem files;
        files.put("-", text);
        MkbasOptions options;
        options.source = "-";
        const ChainJobOrRefusal result = chain_job_of(options, files);
        ASSERT_EQ(result.refusal, "");
        EXPECT_EQ(result.job.language, language);
        EXPECT_EQ(result.job.source, "-");
        EXPECT_EQ(result.job.output, "-");
        EXPECT_EQ(result.job.map, "");
        EXPECT_EQ(result.job.listing, "");
    }
}

TEST(ChainJob, RefusesWhatNamesNoSourceFile) {
    common::MemoryFileSystem files;
    files.put("GAME.M", "pend\r\n");
    const struct {
        const char* source;
        const char* output;
        const char* refusal;
    } cases[] = {
        {"games/", "", "games/ is a folder, not a source file"},
        {"GAME.M", "out/", "out/ is a folder; name the output file"},
        {"NONE", "", "cannot find NONE.M or NONE.P"},
        {"NONE.P", "", "cannot find NONE.P"},
    };
    // A name without extension is refused with both names that were tried, one with an extension
    // only with itself.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        MkbasOptions options;
        options.source = c.source;
        options.output = c.output;
        EXPECT_EQ(chain_job_of(options, files).refusal, c.refusal);
    }
}

}  // namespace
}  // namespace chain
