// A whole editing session against the server in process: diagnostics in a
// source and its include file, their mending, and the requests about
// labels, in each position encoding the protocol offers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "../chain/temp_folder.h"
#include "scripted_client.h"

namespace lsp {
namespace {

using nlohmann::json;

// The include file stays on the disk, in code page 437: 0x82 is "é".
constexpr const char* kInclude = "PRINT \"\x82\": GOTO finish\r\n";
constexpr const char* kFaultyMain = "prog\r\n+INC\r\nGOSUB nothing\r\npend\r\n";
// As the editor sends it: UTF-8, with "é" before a reference in the main too.
constexpr const char* kMendedMain =
    "prog\r\n+INC\r\nfinish:\r\nPRINT \"\xc3\xa9\": GOTO finish\r\npend\r\n";

struct EncodingCase {
    json offered;             // general.positionEncodings, or null for none
    std::string agreed;       // what initialize answers
    int reference_character;  // where "finish" begins after "é" in the include
};

void PrintTo(const EncodingCase& encoding, std::ostream* out) {
    *out << encoding.offered.dump() << " -> " << encoding.agreed;
}

class LanguageServerSession : public testing::TestWithParam<EncodingCase> {};

TEST_P(LanguageServerSession, DiagnosesMendsAndNavigates) {
    const EncodingCase& encoding = GetParam();
    chain::TempFolder folder;
    const std::string include = folder.write("INC.INC", kInclude);
    const std::string main = folder.path() + "/MAIN.P";
    const auto files_before = std::distance(std::filesystem::directory_iterator(folder.path()),
                                            std::filesystem::directory_iterator());

    ScriptedClient client;
    json capabilities = json::object();
    if (!encoding.offered.is_null()) {
        capabilities["general"] = {{"positionEncodings", encoding.offered}};
    }
    client.initialize(capabilities);
    client.open(main, kFaultyMain);
    client.change(main, kMendedMain, 2);
    client.at(10, "textDocument/definition", include, 0, encoding.reference_character + 2);
    client.at(11, "textDocument/references", include, 0, encoding.reference_character,
              {{"context", {{"includeDeclaration", true}}}});
    client.request(12, "textDocument/documentSymbol",
                   {{"textDocument", {{"uri", uri_of_path(main)}}}});
    client.at(13, "textDocument/hover", main, 2, 1);
    client.at(14, "textDocument/rename", main, 2, 0, {{"newName", "done"}});
    client.finish();
    const std::vector<json> messages = client.run();
    EXPECT_EQ(client.exit_status(), 0);

    EXPECT_EQ(reply_to(messages, 1)["result"]["capabilities"]["positionEncoding"], encoding.agreed);

    // Opened faulty: an error in each file, each at its own line.
    const std::vector<json> in_include = published_for(messages, include);
    const std::vector<json> in_main = published_for(messages, main);
    ASSERT_GE(in_include.size(), 2u);
    ASSERT_GE(in_main.size(), 2u);
    ASSERT_EQ(in_include.front().size(), 1u);
    EXPECT_EQ(in_include.front()[0]["message"], "label 'finish' is not defined");
    EXPECT_EQ(in_include.front()[0]["severity"], 1);
    EXPECT_EQ(in_include.front()[0]["code"], "label-not-defined");
    // At the label after 'PRINT "\x82": GOTO ', byte 17 of the line as read,
    // counted in the client's units: the character before it is two bytes
    // of UTF-8 and one unit of the others.
    const int label_at = encoding.agreed == "utf-8" ? 17 : 16;
    EXPECT_EQ(in_include.front()[0]["range"]["start"],
              json({{"line", 0}, {"character", label_at}}));
    EXPECT_EQ(in_include.front()[0]["range"]["end"],
              json({{"line", 0}, {"character", label_at + 6}}));
    ASSERT_EQ(in_main.front().size(), 1u);
    EXPECT_EQ(in_main.front()[0]["message"], "label 'nothing' is not defined");
    EXPECT_EQ(in_main.front()[0]["range"]["start"]["line"], 2);
    // Mended: both cleared.
    EXPECT_EQ(in_include.back(), json::array());
    EXPECT_EQ(in_main.back(), json::array());

    const json definition = reply_to(messages, 10)["result"];
    ASSERT_EQ(definition.size(), 1u);
    EXPECT_EQ(definition[0]["uri"], uri_of_path(main));
    EXPECT_EQ(definition[0]["range"], json({{"start", {{"line", 2}, {"character", 0}}},
                                            {"end", {{"line", 2}, {"character", 6}}}}));

    // The definition and both references, the one after "é" in each file.
    const json references = reply_to(messages, 11)["result"];
    ASSERT_EQ(references.size(), 3u);
    std::vector<std::pair<std::string, int>> places;
    for (const json& location : references) {
        EXPECT_EQ(location["range"]["end"]["character"].get<int>() -
                      location["range"]["start"]["character"].get<int>(),
                  6);
        places.emplace_back(location["uri"], location["range"]["start"]["character"]);
    }
    std::sort(places.begin(), places.end());
    std::vector<std::pair<std::string, int>> expected = {
        {uri_of_path(main), 0},
        {uri_of_path(include), encoding.reference_character},
        {uri_of_path(main), encoding.reference_character}};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(places, expected);

    const json symbols = reply_to(messages, 12)["result"];
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(symbols[0]["name"], "finish");
    EXPECT_EQ(symbols[0]["kind"], 14);

    // 1 PRINT "é": GOTO 3, 2 'finish, 3 PRINT ...: the label is line 3.
    EXPECT_EQ(reply_to(messages, 13)["result"]["contents"]["value"],
              "**label** `finish`: BASIC line 3");

    const json changes = reply_to(messages, 14)["result"]["changes"];
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[uri_of_path(main)].size(), 2u);
    ASSERT_EQ(changes[uri_of_path(include)].size(), 1u);
    EXPECT_EQ(changes[uri_of_path(include)][0]["newText"], "done");
    EXPECT_EQ(changes[uri_of_path(include)][0]["range"]["start"]["character"],
              encoding.reference_character);

    // The server wrote nothing beside the sources.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              files_before);
}

// `PRINT "é": GOTO ` is 16 characters, and 17 UTF-8 bytes.
INSTANTIATE_TEST_SUITE_P(Encodings, LanguageServerSession,
                         testing::Values(EncodingCase{nullptr, "utf-16", 16},
                                         EncodingCase{json::array({"utf-32", "utf-16"}), "utf-32",
                                                      16},
                                         EncodingCase{json::array({"utf-8"}), "utf-8", 17},
                                         EncodingCase{json::array({"latin-1"}), "utf-16", 16}));

// Characters of every width before a label, in every encoding: each place
// the server gives or takes must land where the editor has it.
struct CharacterCase {
    const char* name;
    std::string text;          // as the editor sends it, UTF-8
    std::array<int, 3> width;  // in UTF-8, UTF-16 and UTF-32 units
    int unmappable_from;       // where a character the code page lacks begins, or -1
    std::string warning;       // what is said of it
};

void PrintTo(const CharacterCase& character, std::ostream* out) {
    *out << character.name;
}

struct OfferedEncoding {
    json offered;
    int unit;  // index into CharacterCase::width
};

void PrintTo(const OfferedEncoding& encoding, std::ostream* out) {
    *out << encoding.offered.dump();
}

class CharacterPositions
    : public testing::TestWithParam<std::tuple<OfferedEncoding, CharacterCase>> {};

TEST_P(CharacterPositions, LandWhereTheEditorHasThem) {
    const auto& [encoding, character] = GetParam();
    const int width = character.width[static_cast<std::size_t>(encoding.unit)];
    chain::TempFolder folder;
    const std::string main = folder.path() + "/MAIN.P";
    const std::string x = character.text;
    // `PRINT "` and `":GOTO ` are 7 characters each: "lab" follows X.
    const int lab = 14 + width;

    ScriptedClient client;
    json capabilities = json::object();
    if (!encoding.offered.is_null()) {
        capabilities["general"] = {{"positionEncodings", encoding.offered}};
    }
    client.initialize(capabilities);
    client.open(main, "prog\r\nlab:\r\nPRINT \"" + x + "\":GOSUB nowhere\r\npend\r\n");
    client.change(main, "prog\r\nlab:\r\nPRINT \"" + x + "\":GOTO lab\r\npend\r\n", 2);
    client.at(10, "textDocument/references", main, 2, lab + 1,
              {{"context", {{"includeDeclaration", true}}}});
    client.at(11, "textDocument/definition", main, 2, lab + 2);
    client.at(12, "textDocument/rename", main, 2, lab, {{"newName", "done"}});
    client.at(13, "textDocument/hover", main, 2, lab);
    client.at(14, "textDocument/hover", main, 2, lab - 1);  // the blank before
    client.finish();
    const std::vector<json> messages = client.run();

    const auto range = [](int line, int start, int end) {
        return json({{"start", {{"line", line}, {"character", start}}},
                     {"end", {{"line", line}, {"character", end}}}});
    };
    const json at_lab = range(2, lab, lab + 3);
    const json at_definition = range(1, 0, 3);

    // The faulty text: the error covers the missing label, the warning only
    // the character the code page lacks; the mended text keeps the warning.
    const std::vector<json> published = published_for(messages, main);
    ASSERT_EQ(published.size(), 2u);
    json warnings = json::array();
    if (character.unmappable_from >= 0) {
        warnings.push_back({{"range", range(2, 7 + character.unmappable_from, 7 + width)},
                            {"severity", 2},
                            {"source", "mkbas"},
                            {"message", character.warning}});
    }
    const json faulty = published[0];
    ASSERT_FALSE(faulty.empty());
    EXPECT_EQ(faulty[0]["message"], "label 'nowhere' is not defined");
    // `PRINT "` is 7 and `":GOSUB ` 8 before the label, in any encoding.
    EXPECT_EQ(faulty[0]["range"], range(2, 15 + width, 22 + width));
    EXPECT_EQ(json(std::vector<json>(faulty.begin() + 1, faulty.end())), warnings);
    EXPECT_EQ(published[1], warnings);

    const json references = reply_to(messages, 10)["result"];
    EXPECT_EQ(references, json::array({{{"uri", uri_of_path(main)}, {"range", at_definition}},
                                       {{"uri", uri_of_path(main)}, {"range", at_lab}}}));
    EXPECT_EQ(reply_to(messages, 11)["result"],
              json::array({{{"uri", uri_of_path(main)}, {"range", at_definition}}}));
    EXPECT_EQ(reply_to(messages, 12)["result"]["changes"][uri_of_path(main)],
              json::array({{{"range", at_definition}, {"newText", "done"}},
                           {{"range", at_lab}, {"newText", "done"}}}));
    // 1 'lab, 2 PRINT "X":GOTO 2.
    EXPECT_EQ(reply_to(messages, 13)["result"]["contents"]["value"],
              "**label** `lab`: BASIC line 2");
    EXPECT_EQ(reply_to(messages, 14)["result"], nullptr);
}

std::string character_case_name(
    const testing::TestParamInfo<std::tuple<OfferedEncoding, CharacterCase>>& info) {
    static constexpr const char* kUnits[] = {"utf8", "utf16", "utf32"};
    return std::string(kUnits[std::get<0>(info.param).unit]) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(
    EveryWidth, CharacterPositions,
    testing::Combine(
        testing::Values(OfferedEncoding{json::array({"utf-8"}), 0}, OfferedEncoding{nullptr, 1},
                        OfferedEncoding{json::array({"utf-32"}), 2}),
        testing::Values(
            CharacterCase{"ascii", "x", {1, 1, 1}, -1, ""},
            // In the code page: one byte for the programs, two in UTF-8.
            CharacterCase{"e_acute", "\xc3\xa9", {2, 1, 1}, -1, ""},
            CharacterCase{"euro",
                          "\xe2\x82\xac",
                          {3, 1, 1},
                          0,
                          "'\xe2\x82\xac' (U+20AC) is not in code page 437: saved as UTF-8, "
                          "the programs read it as '\xce\x93\xc3\xa9\xc2\xbc'"},
            // Beyond the Basic Multilingual Plane: a surrogate pair in UTF-16.
            CharacterCase{"emoji",
                          "\xf0\x9f\x98\x80",
                          {4, 2, 1},
                          0,
                          "'\xf0\x9f\x98\x80' (U+1F600) is not in code page 437: saved as "
                          "UTF-8, the programs read it as '\xe2\x89\xa1\xc6\x92\xc3\xbf\xc3\x87'"},
            // "e" and a combining acute accent: two characters, the second lacking.
            CharacterCase{"combining_mark",
                          "e\xcc\x81",
                          {3, 2, 2},
                          1,
                          "'\xcc\x81' (U+0301) is not in code page 437: saved as UTF-8, the "
                          "programs read it as '\xe2\x95\xa0\xc3\xbc'"})),
    character_case_name);

}  // namespace
}  // namespace lsp

namespace lsp {
namespace {

// Typing: a burst of changes costs one analysis, of the text it ends with,
// made before a request is answered or once the input is drained.
TEST(LanguageServerTyping, AnalysesABurstOfChangesOnceForItsLastText) {
    chain::TempFolder folder;
    const std::string main = folder.path() + "/MAIN.P";
    const auto faulty = [](const std::string& label) {
        return "prog\r\nGOSUB " + label + "\r\npend\r\n";
    };
    const std::vector<std::string> endings = {"request", "end of input"};
    for (const std::string& ending : endings) {
        SCOPED_TRACE(ending);
        ScriptedClient client;
        client.initialize();
        client.open(main, faulty("a"));
        for (int version = 2; version <= 6; ++version) {
            client.change(main, faulty(std::string(static_cast<std::size_t>(version), 'b')),
                          version);
        }
        if (ending == "request") {
            client.request(10, "textDocument/documentSymbol",
                           {{"textDocument", {{"uri", uri_of_path(main)}}}});
        }
        const std::vector<json> messages = client.run_as_one_burst();
        const std::vector<json> published = published_for(messages, main);
        ASSERT_EQ(published.size(), 1u);
        ASSERT_EQ(published[0].size(), 1u);
        EXPECT_EQ(published[0][0]["message"], "label 'bbbbbb' is not defined");
        if (ending == "request") {
            const auto publication = std::find_if(messages.begin(), messages.end(),
                                                  [](auto& m) { return m.contains("method"); });
            const auto reply = std::find_if(messages.begin(), messages.end(),
                                            [](auto& m) { return m.value("id", 0) == 10; });
            EXPECT_LT(publication - messages.begin(), reply - messages.begin());
        }
    }
}

// Input answers as scripted, then none waits: the server is told that a
// message came while it analysed.
class ScriptedPending : public PendingInput {
  public:
    explicit ScriptedPending(std::vector<bool> answers) : answers_(std::move(answers)) {}
    bool waiting() const override { return asked_ < answers_.size() && answers_[asked_++]; }

  private:
    std::vector<bool> answers_;
    mutable std::size_t asked_ = 0;
};

TEST(LanguageServerTyping, AChangeDuringAnAnalysisMakesItStale) {
    chain::TempFolder folder;
    const std::string main = folder.path() + "/MAIN.P";
    std::string long_and_faulty = "prog\r\n";
    for (int line = 0; line < 1000; ++line) {
        long_and_faulty += "GOSUB nowhere\r\n";
    }
    ScriptedClient client;
    client.initialize();
    client.open(main, long_and_faulty + "pend\r\n");
    client.change(main, "prog\r\nPRINT 1\r\npend\r\n", 2);
    client.finish();
    // Nothing waits once the document is open, so its analysis starts; then
    // the change has come, and is read before anything is analysed again.
    const ScriptedPending pending({false, true, true});
    const std::vector<json> published = published_for(client.run_with_pending(pending), main);
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0], json::array());
}

}  // namespace
}  // namespace lsp
