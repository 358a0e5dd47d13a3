// A whole editing session against the server in process: diagnostics in a
// source and its include file, their mending, and the requests about
// labels, in each position encoding the protocol offers.
#include <gtest/gtest.h>

#include <algorithm>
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
    EXPECT_EQ(in_include.front()[0]["range"]["start"], json({{"line", 0}, {"character", 0}}));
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

}  // namespace
}  // namespace lsp
