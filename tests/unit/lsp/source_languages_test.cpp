// Which program a document goes through, and where the diagnostics of
// files it reads are shown: a macro source through wode and kirn with
// kirn's errors at the library lines, files opened alone, and a language
// decided by the file, never by the editor's languageId.
#include <gtest/gtest.h>

#include "../chain/temp_folder.h"
#include "scripted_client.h"

namespace lsp {
namespace {

using nlohmann::json;

TEST(SourceLanguages, MacroSourceShowsKirnsErrorAtTheLibraryLineWithTheCall) {
    chain::TempFolder folder;
    const std::string library = folder.write("LIB.ML", "macro open\r\nwhen [1]\r\nendm\r\n");
    const std::string main = folder.path() + "/MAIN.M";
    ScriptedClient client;
    client.initialize();
    client.open(main, "library LIB\r\nprog\r\n$Open x > 0\r\nPRINT 1\r\npend\r\n");
    client.at(2, "textDocument/definition", main, 2, 3);
    client.at(3, "textDocument/references", main, 2, 3);
    client.finish();
    const std::vector<json> messages = client.run();

    const std::vector<json> in_library = published_for(messages, library);
    ASSERT_EQ(in_library.size(), 1u);
    ASSERT_EQ(in_library[0].size(), 1u);
    const json& error = in_library[0][0];
    EXPECT_EQ(error["message"], "'when' is never closed: 'endw' missing");
    EXPECT_EQ(error["range"], json({{"start", {{"line", 1}, {"character", 0}}},
                                    {"end", {{"line", 1}, {"character", 8}}}}));
    ASSERT_EQ(error["relatedInformation"].size(), 1u);
    EXPECT_EQ(error["relatedInformation"][0]["message"], "in expansion of macro 'open'");
    EXPECT_EQ(error["relatedInformation"][0]["location"]["uri"], uri_of_path(main));
    EXPECT_EQ(error["relatedInformation"][0]["location"]["range"]["start"]["line"], 2);
    // No diagnostic for the structured source wode made in memory.
    for (const json& message : messages) {
        if (message.value("method", "") == "textDocument/publishDiagnostics") {
            EXPECT_NE(message["params"]["uri"], uri_of_path(folder.path() + "/MAIN.P"));
        }
    }

    // Macro names in any letter case.
    const json definition = reply_to(messages, 2)["result"];
    ASSERT_EQ(definition.size(), 1u);
    EXPECT_EQ(definition[0]["uri"], uri_of_path(library));
    EXPECT_EQ(definition[0]["range"]["start"], json({{"line", 0}, {"character", 6}}));
    EXPECT_EQ(reply_to(messages, 3)["result"].size(), 1u);
}

// mkbas --lsp -I DIR: an include file and a library found only in the
// folder given are read, for diagnostics and for navigation alike.
// mkbas refuses such a source before any program reads it; the editor
// shows that refusal, an error at the first lone LF, and nothing else.
TEST(SourceLanguages, MixedLineEndsAreRefusedAsMkbasRefusesThem) {
    for (const char* name : {"MAIN.P", "MAIN.M"}) {
        SCOPED_TRACE(name);
        chain::TempFolder folder;
        const std::string main = folder.path() + "/" + name;
        ScriptedClient client;
        client.initialize();
        client.open(main, "prog\r\nPRINT 1\r\nPRINT 2\nGOSUB nowhere\r\npend\r\n");
        client.finish();
        const std::vector<json> published = published_for(client.run(), main);
        ASSERT_EQ(published.size(), 1u);
        ASSERT_EQ(published[0].size(), 1u);
        const json& refusal = published[0][0];
        EXPECT_EQ(refusal["severity"], 1);
        EXPECT_EQ(refusal["range"]["start"]["line"], 2);
        EXPECT_EQ(refusal["message"],
                  main +
                      " mixes DOS line ends (CR LF) with Unix ones (LF); a lone LF among CR LF "
                      "lines is read as part of the line");
    }
}

// An include of the map that the run writes is refused as mkbas refuses
// it, for the source: writing the map would replace a file it is made of.
TEST(SourceLanguages, AnIncludeOfTheMapIsRefusedAsMkbasRefusesIt) {
    chain::TempFolder folder;
    const std::string map = folder.write("MAIN.MAP", "PRINT 1\r\n");
    const std::string main = folder.path() + "/MAIN.P";
    ScriptedClient client;
    client.initialize();
    client.open(main, "prog\r\n+MAIN.MAP\r\npend\r\n");
    client.finish();
    const std::vector<json> published = published_for(client.run(), main);
    ASSERT_FALSE(published.empty());
    ASSERT_EQ(published.back().size(), 1u);
    EXPECT_EQ(published.back()[0]["severity"], 1);
    EXPECT_EQ(published.back()[0]["message"],
              "the map " + map + " would replace a file the translation reads");
}

TEST(SourceLanguages, IncludeFoldersOfTheCommandLineAreSearched) {
    chain::TempFolder folder;
    const std::string shared = folder.path() + "/shared";
    const std::string include = folder.write("shared/PARTS.INC", "GOTO done\r\n");
    folder.write("shared/LIB.ML", "macro hi\r\nPRINT \"HI\"\r\nendm\r\n");
    const std::string main = folder.path() + "/src/MAIN.M";
    ScriptedClient client;
    client.initialize();
    client.open(main, "library LIB\r\nprog\r\n$hi\r\n+PARTS\r\ndone:\r\npend\r\n");
    client.at(2, "textDocument/references", main, 4, 1);
    client.finish();

    const std::vector<json> found = client.run({shared});
    for (const json& published : published_for(found, main)) {
        EXPECT_TRUE(published.empty()) << published.dump();
    }
    const json uses = reply_to(found, 2)["result"];
    ASSERT_EQ(uses.size(), 1u) << uses.dump();
    EXPECT_EQ(uses[0]["uri"], uri_of_path(include));

    ScriptedClient without;
    without.initialize();
    without.open(main, "library LIB\r\nprog\r\n$hi\r\n+PARTS\r\ndone:\r\npend\r\n");
    without.finish();
    const std::vector<json> missing = without.run();
    ASSERT_FALSE(published_for(missing, main).empty());
    EXPECT_FALSE(published_for(missing, main).back().empty())
        << "without the folder, the library is not found";
}

struct AloneCase {
    const char* name;
    std::string text;
    std::string message;  // of the one error expected
};

TEST(SourceLanguages, DocumentsOpenedAloneGoThroughTheProgramTheirFileCallsFor) {
    const AloneCase cases[] = {
        {"INC.INC", "GOTO finish\r\n", "label 'finish' is not defined"},
        {"LIB.ML", "$nosuch 1\r\n", "macro 'nosuch' is not defined"},
        // Neither .M nor .P: the content decides, whatever the languageId says.
        {"NOTES.TXT", "$nosuch 1\r\n", "macro 'nosuch' is not defined"},
        {"OTHER.TXT", "GOTO nowhere\r\n", "label 'nowhere' is not defined"},
        {"LOWER.p", "when 1\r\n", "'when' is never closed: 'endw' missing"},
    };
    for (const AloneCase& alone : cases) {
        SCOPED_TRACE(alone.name);
        chain::TempFolder folder;
        const std::string path = folder.path() + "/" + alone.name;
        ScriptedClient client;
        client.initialize();
        client.open(path, alone.text);
        client.finish();
        const std::vector<json> messages = client.run();
        const std::vector<json> published = published_for(messages, path);
        ASSERT_EQ(published.size(), 1u);
        ASSERT_EQ(published[0].size(), 1u);
        EXPECT_EQ(published[0][0]["message"], alone.message);
        EXPECT_EQ(published[0][0]["range"]["start"]["line"], 0);
        // Every publication is of the document: none for files made to check it.
        for (const json& message : messages) {
            if (message.value("method", "") == "textDocument/publishDiagnostics") {
                EXPECT_EQ(message["params"]["uri"], uri_of_path(path));
            }
        }
    }
}

TEST(SourceLanguages, IncludeFileJoinsTheOpenMainSourceThatReadsIt) {
    chain::TempFolder folder;
    const std::string include = folder.path() + "/INC.INC";
    const std::string main = folder.path() + "/MAIN.P";
    ScriptedClient client;
    client.initialize();
    client.open(include, "GOTO finish\r\n");
    client.open(main, "+INC\r\nfinish:\r\nPRINT 1\r\n");
    client.change(include, "GOTO finis\r\n", 2);
    client.finish();
    const std::vector<json> messages = client.run();
    const std::vector<json> published = published_for(messages, include);
    ASSERT_EQ(published.size(), 3u);
    EXPECT_EQ(published[0].size(), 1u);  // alone: no label finish
    EXPECT_EQ(published[1], json::array());
    // Changed while open: the main source is translated with the new text.
    ASSERT_EQ(published[2].size(), 1u);
    EXPECT_EQ(published[2][0]["message"], "label 'finis' is not defined");
}

// A structured source that a program reads (-PROCS.P) is no program of its
// own: translated alone, its labels would get other BASIC lines and the
// program's labels would be missing. The program is the open source that
// reads it, or else the one whose last build read it.
TEST(SourceLanguages, AFileAProgramReadsIsSeenThroughThatProgram) {
    for (const bool program_open : {true, false}) {
        SCOPED_TRACE(program_open ? "the program open" : "the program built, not open");
        chain::TempFolder folder;
        const std::string main_text = "GOSUB hi\r\nGOTO done\r\n-PROCS.P\r\ndone:\r\nEND\r\n";
        const std::string main = folder.write("MAIN.P", main_text);
        const std::string procs = folder.path() + "/PROCS.P";
        if (!program_open) {
            folder.write(".MAIN.P.mkbas-build",
                         "{\"format\":\"build-record\",\"program\":\"MAIN.P\",\"version\":1}\n"
                         "{\"read\":\"MAIN.P\"}\n{\"read\":\"PROCS.P\"}\n");
        }
        ScriptedClient client;
        client.initialize();
        // An open program is opened after the file it reads, which stands alone till then.
        client.open(procs, "hi:\r\nPRINT 1\r\nGOTO done\r\n");
        if (program_open) {
            client.open(main, main_text);
        }
        client.at(2, "textDocument/hover", procs, 0, 1);
        client.at(3, "textDocument/definition", procs, 2, 6);
        client.finish();
        const std::vector<json> messages = client.run();

        // The program numbers "hi" 5 and its next line 6; PROCS.P alone would give 2.
        EXPECT_EQ(reply_to(messages, 2)["result"]["contents"]["value"],
                  "**label** `hi`: BASIC line 6");
        const json definition = reply_to(messages, 3)["result"];
        ASSERT_EQ(definition.size(), 1u) << definition.dump();
        EXPECT_EQ(definition[0]["uri"], uri_of_path(main));
        EXPECT_EQ(definition[0]["range"]["start"]["line"], 3);
        const std::vector<json> published = published_for(messages, procs);
        ASSERT_FALSE(published.empty());
        EXPECT_EQ(published.back(), json::array());
    }
}

// A record whose program no longer reads the file: the file stands alone,
// and nothing is said of the program.
TEST(SourceLanguages, AFileItsRecordedProgramNoLongerReadsStandsAlone) {
    chain::TempFolder folder;
    const std::string main = folder.write("MAIN.P", "GOTO nowhere\r\n");
    const std::string procs = folder.path() + "/PROCS.P";
    folder.write(".MAIN.P.mkbas-build",
                 "{\"format\":\"build-record\",\"program\":\"MAIN.P\",\"version\":1}\n"
                 "{\"read\":\"MAIN.P\"}\n{\"read\":\"PROCS.P\"}\n");
    ScriptedClient client;
    client.initialize();
    client.open(procs, "hi:\r\nPRINT 1\r\n");
    client.at(2, "textDocument/hover", procs, 0, 1);
    client.finish();
    const std::vector<json> messages = client.run();
    EXPECT_EQ(reply_to(messages, 2)["result"]["contents"]["value"], "**label** `hi`: BASIC line 2");
    EXPECT_TRUE(published_for(messages, main).empty());
}

TEST(SourceLanguages, DefinitionOnAnIncludeOrLibraryLineOpensThatFile) {
    chain::TempFolder folder;
    const std::string parts = folder.write("PARTS.INC", "PRINT 1\r\n");
    const std::string procs = folder.write("PROCS.P", "PRINT 2\r\n");
    const std::string util = folder.write("UTIL.ML", "macro hi\r\nPRINT 3\r\nendm\r\n");
    const std::string structured = folder.path() + "/MAIN.P";
    const std::string macro = folder.path() + "/GAME.M";
    struct Case {
        const std::string& document;
        int line;
        int character;
        const std::string& file;  // "" for none
    };
    const std::string none;
    const Case cases[] = {
        {structured, 0, 1, parts},  // +PARTS
        {structured, 0, 6, parts},  // its end
        {structured, 1, 3, procs},  // -PROCS.P
        {structured, 1, 0, none},   // the sign is no part of the name
        {macro, 0, 9, util},        // library UTIL
        {macro, 0, 2, none},        // the word library
        {macro, 2, 2, parts},       // kirn's include in a macro source
    };
    ScriptedClient client;
    client.initialize();
    client.open(structured, "+PARTS\r\n-PROCS.P\r\n");
    client.open(macro, "library UTIL\r\nprog\r\n+PARTS\r\n$hi\r\npend\r\n");
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        client.at(10 + static_cast<int>(n), "textDocument/definition", cases[n].document,
                  cases[n].line, cases[n].character);
    }
    client.finish();
    const std::vector<json> messages = client.run();
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        SCOPED_TRACE(n);
        const json result = reply_to(messages, 10 + static_cast<int>(n))["result"];
        if (cases[n].file.empty()) {
            EXPECT_TRUE(result.is_null()) << result.dump();
            continue;
        }
        const json start = {{"line", 0}, {"character", 0}};
        EXPECT_EQ(result, json::array({{{"uri", uri_of_path(cases[n].file)},
                                        {"range", {{"start", start}, {"end", start}}}}}));
    }
}

TEST(SourceLanguages, RenameRefusesNamesThatAreNoLabelsOrClash) {
    chain::TempFolder folder;
    const std::string main = folder.path() + "/MAIN.P";
    const char* refused[] = {"PRINT",   "goto", "when",  "1abc",     "x",
                             "fin ish", "fin:", "again", "f\xc3\xa9"};
    ScriptedClient client;
    client.initialize();
    client.open(main, "again:\r\nfinish:\r\nGOTO again\r\nGOTO finish\r\n$call\r\n");
    int id = 10;
    for (const char* name : refused) {
        client.at(id++, "textDocument/rename", main, 1, 2, {{"newName", name}});
    }
    client.at(id, "textDocument/rename", main, 3, 0, {{"newName", "other"}});  // GOTO itself
    client.finish();
    const std::vector<json> messages = client.run();
    for (int n = 10; n <= id; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(reply_to(messages, n)["error"]["code"], -32803);
    }
}

}  // namespace
}  // namespace lsp
