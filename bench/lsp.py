#!/usr/bin/env python3
"""Times the language server's diagnostics: for a structured source with N
jumps to labels that do not exist (N errors), the time from didOpen to the
publishDiagnostics that answers it, beside the time mkbas takes to report
the same file on the command line. Medians of RUNS runs each.

usage: lsp.py MKBAS RUNS N... [--before MKBAS]
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.parse

from lsp_client import LanguageServer

TIMEOUT = 1200


def source_with_errors(count):
    lines = ["prog"] + ["GOTO nowhere%d" % n for n in range(count)] + ["pend"]
    return "".join(line + "\r\n" for line in lines)


def server_seconds(program, folder, path, text, expected):
    server = LanguageServer(program, folder, TIMEOUT)
    root = "file://" + urllib.parse.quote(folder)
    server.request(1, "initialize", {"processId": None, "rootUri": root, "capabilities": {}})
    server.notify("initialized", {})
    uri = "file://" + urllib.parse.quote(path)
    start = time.perf_counter()
    server.notify("textDocument/didOpen",
                  {"textDocument": {"uri": uri, "languageId": "structured-basic", "version": 1,
                                    "text": text}})
    while True:
        message = server.read_message()
        if (message.get("method") == "textDocument/publishDiagnostics"
                and message["params"]["uri"] == uri):
            break
    seconds = time.perf_counter() - start
    found = len(message["params"]["diagnostics"])
    if found != expected:
        sys.exit("%s published %d diagnostics, not %d" % (program, found, expected))
    server.close()
    return seconds


def mkbas_seconds(program, folder):
    start = time.perf_counter()
    run = subprocess.run([program, "T.P"], cwd=folder, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
    seconds = time.perf_counter() - start
    if run.returncode != 1:
        sys.exit("mkbas T.P ended with %d, not 1" % run.returncode)
    return seconds


def median(measure, runs):
    return statistics.median(measure() for _ in range(runs))


def main():
    arguments = sys.argv[1:]
    before = None
    if "--before" in arguments:
        at = arguments.index("--before")
        before = os.path.abspath(arguments[at + 1])
        del arguments[at:at + 2]
    program = os.path.abspath(arguments[0])
    runs, sizes = int(arguments[1]), [int(n) for n in arguments[2:]]
    heading = "%12s %14s %10s %8s" % ("diagnostics", "server (ms)", "mkbas (ms)", "ratio")
    if before:
        heading += " %16s" % "server before"
    print(heading)
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "T.P")
        for size in sizes:
            text = source_with_errors(size)
            with open(path, "w", newline="") as out:
                out.write(text)
            server = median(lambda: server_seconds(program, folder, path, text, size), runs)
            alone = median(lambda: mkbas_seconds(program, folder), runs)
            row = "%12d %14.1f %10.1f %8.2f" % (size, server * 1000, alone * 1000, server / alone)
            if before:
                row += " %16.1f" % (server_seconds(before, folder, path, text, size) * 1000)
            print(row, flush=True)


main()
