#!/usr/bin/env python3
"""Drives `mkbas --lsp` over pipes as an editor does, one message at a time,
waiting for each reply: diagnostics of a faulty source and its include file,
their mending, the requests about a label, a malformed message, a rename
after a character beyond the code page applied as the editor applies it,
shutdown and exit. Fails with a message naming the step.

usage: lsp_pipe_test.py MKBAS
"""

import json
import os
import select
import subprocess
import sys
import tempfile
import urllib.parse

TIMEOUT = 20


class Server:
    def __init__(self, program, folder, options=()):
        self.process = subprocess.Popen([program, "--lsp", *options], cwd=folder,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.buffer = b""
        self.next_id = 1

    def send_bytes(self, data):
        self.process.stdin.write(data)
        self.process.stdin.flush()

    def send(self, message):
        body = json.dumps(message).encode()
        self.send_bytes(b"Content-Length: %d\r\n\r\n" % len(body) + body)

    def read_message(self):
        while b"\r\n\r\n" not in self.buffer:
            self.fill()
        header, self.buffer = self.buffer.split(b"\r\n\r\n", 1)
        length = int(header.decode().split(":")[1])
        while len(self.buffer) < length:
            self.fill()
        body, self.buffer = self.buffer[:length], self.buffer[length:]
        return json.loads(body)

    def fill(self):
        ready, _, _ = select.select([self.process.stdout], [], [], TIMEOUT)
        if not ready:
            fail("no answer within %d seconds" % TIMEOUT)
        chunk = os.read(self.process.stdout.fileno(), 65536)
        if not chunk:
            fail("the server closed its output")
        self.buffer += chunk

    def request(self, method, params):
        request_id = self.next_id
        self.next_id += 1
        self.send({"jsonrpc": "2.0", "id": request_id, "method": method, "params": params})
        return self.reply(request_id)

    def reply(self, request_id):
        while True:
            message = self.read_message()
            if message.get("id") == request_id and "method" not in message:
                return message

    def notify(self, method, params):
        self.send({"jsonrpc": "2.0", "method": method, "params": params})

    def diagnostics(self, uris):
        """The next diagnostics published for each of the URIs."""
        found = {}
        while len(found) < len(uris):
            message = self.read_message()
            if message.get("method") == "textDocument/publishDiagnostics":
                uri = message["params"]["uri"]
                if uri in uris:
                    found[uri] = message["params"]["diagnostics"]
        return found


def fail(text):
    print("lsp_pipe_test: " + text, file=sys.stderr)
    sys.exit(1)


def check(condition, step, got):
    if not condition:
        fail("%s: got %s" % (step, json.dumps(got)))


def uri(path):
    return "file://" + urllib.parse.quote(path)


def apply_edits(text, edits):
    """The text after edits within lines, columns counted in UTF-16 units."""
    lines = text.split("\n")
    for edit in sorted(edits, key=lambda e: (e["range"]["start"]["line"],
                                             e["range"]["start"]["character"]), reverse=True):
        start, end = edit["range"]["start"], edit["range"]["end"]
        if start["line"] != end["line"]:
            fail("an edit over several lines: %s" % json.dumps(edit))
        units = lines[start["line"]].encode("utf-16-le")
        lines[start["line"]] = (units[:2 * start["character"]].decode("utf-16-le") +
                                edit["newText"] +
                                units[2 * end["character"]:].decode("utf-16-le"))
    return "\n".join(lines)


def main():
    program = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as scratch:
        folder = os.path.realpath(scratch)
        include = os.path.join(folder, "INC.INC")
        with open(include, "wb") as out:
            out.write(b'PRINT "\x82": GOTO finish\r\n')  # "é" in code page 437
        main_path = os.path.join(folder, "MAIN.P")
        before = sorted(os.listdir(folder))
        server = Server(program, folder)
        doc = {"uri": uri(main_path)}

        result = server.request("initialize", {"processId": os.getpid(), "capabilities": {}})
        check(result["result"]["capabilities"]["positionEncoding"] == "utf-16", "initialize", result)
        server.notify("initialized", {})

        server.notify("textDocument/didOpen", {"textDocument": {
            "uri": uri(main_path), "languageId": "basic", "version": 1,
            "text": "prog\r\n+INC\r\nGOSUB nothing\r\npend\r\n"}})
        found = server.diagnostics({uri(main_path), uri(include)})
        check([d["message"] for d in found[uri(include)]] == ["label 'finish' is not defined"],
              "diagnostics in the include file", found)
        check([d["range"]["start"]["line"] for d in found[uri(main_path)]] == [2],
              "diagnostics in the source", found)

        server.notify("textDocument/didChange", {
            "textDocument": {"uri": uri(main_path), "version": 2},
            "contentChanges": [{"text": "prog\r\n+INC\r\nfinish:\r\nPRINT \"é\"\r\npend\r\n"}]})
        found = server.diagnostics({uri(main_path), uri(include)})
        check(found == {uri(main_path): [], uri(include): []}, "diagnostics cleared", found)

        # A malformed message in between: an error reply, and the server goes on.
        server.send_bytes(b"Content-Length: 5\r\n\r\n{oops")
        error = server.read_message()
        check(error.get("error", {}).get("code") == -32700 and error.get("id") is None,
              "parse error", error)

        # "finish" stands after 'PRINT "é": GOTO ', 16 UTF-16 units in.
        at_reference = {"textDocument": {"uri": uri(include)},
                        "position": {"line": 0, "character": 18}}
        result = server.request("textDocument/definition", at_reference)
        check(result["result"] == [{"uri": uri(main_path), "range": {
            "start": {"line": 2, "character": 0}, "end": {"line": 2, "character": 6}}}],
            "definition", result)

        result = server.request("textDocument/references",
                                dict(at_reference, context={"includeDeclaration": False}))
        check([(r["uri"], r["range"]["start"]["character"]) for r in result["result"]] ==
              [(uri(include), 16)], "references", result)

        result = server.request("textDocument/documentSymbol", {"textDocument": doc})
        check([(s["name"], s["kind"]) for s in result["result"]] == [("finish", 14)],
              "documentSymbol", result)

        result = server.request("textDocument/hover", {"textDocument": doc,
                                                       "position": {"line": 2, "character": 3}})
        check("BASIC line 3" in result["result"]["contents"]["value"], "hover", result)

        result = server.request("textDocument/rename", {
            "textDocument": doc, "position": {"line": 2, "character": 3}, "newName": "done"})
        changes = result["result"]["changes"]
        check(sorted(changes) == sorted([uri(main_path), uri(include)]) and
              changes[uri(include)][0]["range"]["start"]["character"] == 16, "rename", result)

        result = server.request("textDocument/rename", {
            "textDocument": doc, "position": {"line": 2, "character": 3}, "newName": "PRINT"})
        check(result.get("error", {}).get("code") == -32803, "rename to a keyword", result)

        # An emoji is two UTF-16 units and no character of the code page.
        emoji_path = os.path.join(folder, "EMOJI.P")
        emoji_text = 'prog\nlab:\nprint "\U0001F600":goto lab\npend\n'
        server.notify("textDocument/didOpen", {"textDocument": {
            "uri": uri(emoji_path), "languageId": "basic", "version": 1, "text": emoji_text}})
        found = server.diagnostics({uri(emoji_path)})[uri(emoji_path)]
        check([(d["severity"], d["range"]) for d in found] ==
              [(2, {"start": {"line": 2, "character": 7}, "end": {"line": 2, "character": 9}})],
              "the emoji warned of", found)
        result = server.request("textDocument/rename", {
            "textDocument": {"uri": uri(emoji_path)},
            "position": {"line": 2, "character": 18}, "newName": "done"})
        renamed = apply_edits(emoji_text, result["result"]["changes"][uri(emoji_path)])
        check(renamed == 'prog\ndone:\nprint "\U0001F600":goto done\npend\n',
              "rename after the emoji", renamed)

        result = server.request("shutdown", None)
        check("result" in result and result["result"] is None, "shutdown", result)
        server.notify("exit", None)
        try:
            status = server.process.wait(TIMEOUT)
        except subprocess.TimeoutExpired:
            server.process.kill()
            fail("the server did not end after exit")
        check(status == 0, "exit status", status)
        check(sorted(os.listdir(folder)) == before, "no file written", os.listdir(folder))

        # Started as the build numbers its lines, the hover names those numbers.
        server = Server(program, folder, ["--number", "100,10"])
        server.request("initialize", {"processId": os.getpid(), "capabilities": {}})
        server.notify("initialized", {})
        server.notify("textDocument/didOpen", {"textDocument": {
            "uri": uri(main_path), "languageId": "basic", "version": 1,
            "text": "prog\r\n+INC\r\nfinish:\r\nPRINT 1\r\npend\r\n"}})
        server.diagnostics({uri(main_path)})
        result = server.request("textDocument/hover", {"textDocument": doc,
                                                       "position": {"line": 2, "character": 3}})
        check(result["result"]["contents"]["value"] == "**label** `finish`: BASIC line 120",
              "hover under --number", result)
        server.request("shutdown", None)
        server.notify("exit", None)
        check(server.process.wait(TIMEOUT) == 0, "exit status under --number", None)
    print("lsp_pipe_test: passed")


if __name__ == "__main__":
    main()
