#!/usr/bin/env python3
"""How fast `mkbas --lsp` answers typing, beside mkbas on the same file.

    bench/lsp_typing.py [--lines N] [--errors E] [--burst B] [--runs R]

Writes a structured source of N lines (default 32,000) of which E (default
1,000) call a label that is missing, and measures, each R times (default 5):

  mkbas          mkbas FILE.P on the disk (its E errors and the refusal)
  didOpen        from sending the document to its publishDiagnostics
  one keystroke  one didChange, to the publication of its diagnostics
  burst          B (default 20) didChange sent at once, as fast typing does,
                 to the publication that shows the last of them; the
                 publications the server made for the burst are counted

It prints the medians side by side. The figures are for reading: nothing
here passes or fails on a time. BUILD_DIR names the build folder (default
build/ of this repository).
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.parse

from lsp_client import LanguageServer

TIMEOUT = 600


def source_text(lines, errors):
    body = ["prog"]
    every = max(1, lines // max(1, errors))
    made = 0
    for number in range(lines - 2):
        if made < errors and number % every == 0:
            body.append(f"GOSUB missing{made}")
            made += 1
        else:
            body.append(f'PRINT "line {number}"')
    body.append("pend")
    return "\r\n".join(body) + "\r\n"


class Server(LanguageServer):
    def __init__(self, mkbas, folder):
        super().__init__(mkbas, folder, TIMEOUT)

    def publication(self, version):
        """Seconds until diagnostics of the version come; publications seen."""
        seen = 0
        while True:
            message = self.read_message()
            if message.get("method") == "textDocument/publishDiagnostics":
                seen += 1
                if message["params"].get("version") == version:
                    return seen


def change(uri, text, version):
    return {"textDocument": {"uri": uri, "version": version}, "contentChanges": [{"text": text}]}


def one_session(mkbas, folder, path, text, burst):
    server = Server(mkbas, folder)
    uri = "file://" + urllib.parse.quote(path)
    server.request(1, "initialize", {"processId": None, "capabilities": {}})
    server.notify("initialized", {})
    start = time.perf_counter()
    server.notify("textDocument/didOpen", {"textDocument": {"uri": uri, "languageId": "plaintext",
                                                            "version": 1, "text": text}})
    server.publication(1)
    opened = time.perf_counter() - start
    start = time.perf_counter()
    server.notify("textDocument/didChange", change(uri, text + "REM\r\n", 2))
    server.publication(2)
    keystroke = time.perf_counter() - start
    for version in range(3, 3 + burst):
        server.notify("textDocument/didChange", change(uri, text + "REM" + "x" * version + "\r\n",
                                                       version))
    last_sent = time.perf_counter()
    publications = server.publication(2 + burst)
    after_burst = time.perf_counter() - last_sent
    server.close()
    return opened, keystroke, after_burst, publications


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--lines", type=int, default=32000)
    parser.add_argument("--errors", type=int, default=1000)
    parser.add_argument("--burst", type=int, default=20)
    parser.add_argument("--runs", type=int, default=5)
    options = parser.parse_args()
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    mkbas = os.path.join(os.environ.get("BUILD_DIR", os.path.join(repo, "build")), "bin", "mkbas")
    if not os.access(mkbas, os.X_OK):
        sys.exit(f"no {mkbas}: build first")
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "TYPING.P")
        text = source_text(options.lines, options.errors)
        with open(path, "w", newline="") as out:
            out.write(text)
        runs = {"mkbas": [], "didOpen": [], "one keystroke": [], "burst": []}
        publications = []
        for _ in range(options.runs):
            start = time.perf_counter()
            subprocess.run([mkbas, path], cwd=folder, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            runs["mkbas"].append(time.perf_counter() - start)
            opened, keystroke, burst, seen = one_session(mkbas, folder, path, text, options.burst)
            runs["didOpen"].append(opened)
            runs["one keystroke"].append(keystroke)
            runs["burst"].append(burst)
            publications.append(seen)
    print(f"{options.lines} lines, {options.errors} errors, bursts of {options.burst} changes, "
          f"medians of {options.runs} runs")
    for name, seconds in runs.items():
        print(f"  {name:<14} {statistics.median(seconds) * 1000:9.1f} ms")
    print(f"  publications for a burst of {options.burst}: {statistics.median(publications):g}")


if __name__ == "__main__":
    main()
