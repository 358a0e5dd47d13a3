"""A client of `mkbas --lsp` over pipes for the benchmarks: framing, reading
with a time limit, and the closing handshake."""

import json
import os
import select
import subprocess
import sys


def message_of(method, params):
    message = {"jsonrpc": "2.0", "method": method}
    if params is not None:
        message["params"] = params
    return message


class LanguageServer:
    def __init__(self, program, folder, timeout):
        self.process = subprocess.Popen([program, "--lsp"], cwd=folder, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE)
        self.timeout = timeout
        self.buffer = b""

    def send(self, message):
        body = json.dumps(message).encode()
        self.process.stdin.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
        self.process.stdin.flush()

    def notify(self, method, params=None):
        self.send(message_of(method, params))

    def request(self, request_id, method, params=None):
        """Sends the request and reads up to its reply, which it returns."""
        self.send(dict(message_of(method, params), id=request_id))
        while True:
            message = self.read_message()
            if message.get("id") == request_id:
                return message

    def read_message(self):
        while True:
            if b"\r\n\r\n" in self.buffer:
                header, rest = self.buffer.split(b"\r\n\r\n", 1)
                length = int(header.decode().split(":")[1])
                if len(rest) >= length:
                    self.buffer = rest[length:]
                    return json.loads(rest[:length])
            ready, _, _ = select.select([self.process.stdout], [], [], self.timeout)
            if not ready:
                sys.exit("no answer within %d seconds" % self.timeout)
            chunk = os.read(self.process.stdout.fileno(), 1 << 20)
            if not chunk:
                sys.exit("the server closed its output")
            self.buffer += chunk

    def close(self):
        self.request(99, "shutdown")
        self.notify("exit")
        self.process.wait(timeout=self.timeout)
