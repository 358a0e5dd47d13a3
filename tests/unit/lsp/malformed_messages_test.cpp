// Every fault of a message gets the protocol's error reply, and the server
// goes on answering.
#include <gtest/gtest.h>

#include "scripted_client.h"

namespace lsp {
namespace {

using nlohmann::json;

// Counts the body in bytes, so the header is right and a case built with this has its fault in the
// body alone: "[1, 2]" goes out under a Content-Length of 6.
std::string framed(const std::string& body) {
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

struct MalformedCase {
    const char* what;
    // The whole message, header included, since some cases break the header itself.
    std::string bytes;
    int code;  // 0: no reply at all
};

// Valid JSON with a method the server knows, so what is left to reject is the params: a document
// is named, but no position in it.
const json kNoPosition = {{"jsonrpc", "2.0"},
                          {"id", 7},
                          {"method", "textDocument/definition"},
                          {"params", {{"textDocument", {{"uri", "file:///tmp/X.P"}}}}}};

TEST(MalformedMessages, EachGetsItsErrorAndTheServerGoesOn) {
    // With the length too short, the first 20 of 44 bytes are taken as the body, which ends inside
    // "id", and the other 24 stand right before the next header. The server has to find that
    // header again and still report the fault once.
    const MalformedCase cases[] = {
        {"not JSON", framed("{\"jsonrpc\": \"2.0\", \"id\": 7,"), -32700},
        {"no Content-Length", "Content-Type: application/json\r\n\r\n{\"jsonrpc\":\"2.0\"}",
         -32700},
        {"Content-Length not a number", "Content-Length: twelve\r\n\r\n{}", -32700},
        {"Content-Length too large to take", "Content-Length: 99999999999\r\n\r\n{}", -32700},
        {"Content-Length too short",
         "Content-Length: 20\r\n\r\n{\"jsonrpc\":\"2.0\",\"id\":7,\"method\":\"shutdown\"}",
         -32700},
        {"an array", framed("[1, 2]"), -32600},
        {"no method", framed(R"({"jsonrpc":"2.0","id":7})"), -32600},
        {"a method that is no string", framed(R"({"jsonrpc":"2.0","id":7,"method":5})"), -32600},
        {"an id that is an object", framed(R"({"jsonrpc":"2.0","id":{},"method":"shutdown"})"),
         -32600},
        {"another version", framed(R"({"jsonrpc":"1.0","id":7,"method":"shutdown"})"), -32600},
        {"params that are a number",
         framed(R"({"jsonrpc":"2.0","id":7,"method":"textDocument/hover","params":3})"), -32600},
        {"initialize again",
         framed(R"({"jsonrpc":"2.0","id":7,"method":"initialize","params":{}})"), -32600},
        {"unknown request", framed(R"({"jsonrpc":"2.0","id":7,"method":"textDocument/fly"})"),
         -32601},
        {"no position", framed(kNoPosition.dump()), -32602},
        {"a URI that is no file",
         framed(R"({"jsonrpc":"2.0","id":7,"method":"textDocument/documentSymbol",)"
                R"("params":{"textDocument":{"uri":"http://example.com/X.P"}}})"),
         -32602},
        {"a position of the wrong type",
         framed(
             R"({"jsonrpc":"2.0","id":7,"method":"textDocument/hover","params":)"
             R"({"textDocument":{"uri":"file:///tmp/X.P"},"position":{"line":"1","character":0}}})"),
         -32602},
        {"unknown notification", framed(R"({"jsonrpc":"2.0","method":"textDocument/fly"})"), 0},
        {"a notification with bad params",
         framed(R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":5}})"),
         0},
        {"a stray response", framed(R"({"jsonrpc":"2.0","id":7,"result":null})"), 0},
    };
    for (const MalformedCase& malformed : cases) {
        SCOPED_TRACE(malformed.what);
        // Each case has a session of its own, so nothing one fault leaves behind can reach the
        // next.
        ScriptedClient client;
        client.initialize();
        client.raw(malformed.bytes);
        // Sent after the bad bytes under an id other than 7, so its reply proves that the server
        // got to the next message. The document was never opened, and the answer expected is an
        // empty list, not an error.
        client.request(8, "textDocument/documentSymbol",
                       {{"textDocument", {{"uri", "file:///tmp/NONE.P"}}}});
        client.finish();
        const std::vector<json> messages = client.run();
        EXPECT_EQ(client.exit_status(), 0);
        std::vector<json> errors;
        // Gathers errors whatever their id, so a second one, say from leftover bytes, would be
        // counted too.
        for (const json& message : messages) {
            if (message.contains("error")) {
                errors.push_back(message);
            }
        }
        if (malformed.code == 0) {
            // The streamed text is evaluated on failure alone, so front() is not called on an
            // empty vector.
            EXPECT_TRUE(errors.empty()) << errors.front().dump();
        } else {
            // A mismatch leaves the whole test, later cases included, because the lines below need
            // errors[0].
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0]["error"]["code"], malformed.code);
            EXPECT_TRUE(errors[0]["error"]["message"].is_string());
        }
        EXPECT_EQ(reply_to(messages, 8)["result"], json::array());
        // A missing reply would also read as null here, but reply_to has then added a failure
        // already.
        EXPECT_TRUE(reply_to(messages, 900)["result"].is_null());
    }
}

TEST(MalformedMessages, LifecycleGatesRequests) {
    ScriptedClient client;
    // Has no position either, yet the code expected below is -32002: the check for initialize
    // comes before the one of the params.
    client.request(2, "textDocument/hover");
    client.notify("textDocument/didOpen");  // dropped, no reply
    client.initialize();
    client.request(3, "shutdown");
    client.request(4, "textDocument/documentSymbol",
                   {{"textDocument", {{"uri", "file:///tmp/NONE.P"}}}});
    client.notify("exit");
    const std::vector<json> messages = client.run();
    // One reply for each of the four requests, and none for the notifications.
    EXPECT_EQ(messages.size(), 4u);
    EXPECT_EQ(reply_to(messages, 2)["error"]["code"], -32002);
    EXPECT_TRUE(reply_to(messages, 1).contains("result"));
    EXPECT_TRUE(reply_to(messages, 3)["result"].is_null());
    // The same request gets an empty list in the test above; here the shutdown before it turns it
    // into an error.
    EXPECT_EQ(reply_to(messages, 4)["error"]["code"], -32600);
    EXPECT_EQ(client.exit_status(), 0);
}

TEST(MalformedMessages, ExitWithoutShutdownOrAtTheEndOfInputIsStatusOne) {
    ScriptedClient without_shutdown;
    without_shutdown.initialize();
    without_shutdown.notify("exit");
    without_shutdown.request(5, "shutdown");  // after exit: never read
    // The one message is the reply to initialize.
    EXPECT_EQ(without_shutdown.run().size(), 1u);
    EXPECT_EQ(without_shutdown.exit_status(), 1);

    // The input ends after shutdown with no exit, and that alone makes the status 1.
    ScriptedClient cut_off;
    cut_off.initialize();
    cut_off.request(5, "shutdown");
    cut_off.run();
    EXPECT_EQ(cut_off.exit_status(), 1);
}

}  // namespace
}  // namespace lsp
