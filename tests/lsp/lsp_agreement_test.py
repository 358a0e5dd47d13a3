#!/usr/bin/env python3
"""mkbas on the command line and `mkbas --lsp` must say the same of the same
files: for each faulty source of the table, every diagnostic mkbas writes
(file, line, column, severity, text) is published by the server, and
nothing else: the column as the range the server marks, from it to the end
of its word, or the whole line where there is none. The source is opened in the server; the files it reads stay
on the disk.

usage: lsp_agreement_test.py MKBAS
"""

import os
import re
import subprocess
import sys
import tempfile
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lsp_pipe_test import Server  # noqa: E402

# Each case: its name, the source mkbas is given, and the files, as lines.
CASES = [
    ("a jump to no label", "MAIN.P", {
        "MAIN.P": ["prog", "GOTO nowhere", "  GOSUB gone: PRINT 1", "pend"]}),
    ("a structure never closed and a closer without one", "MAIN.P", {
        "MAIN.P": ["prog", "when x = 1", "PRINT 1", "endu", "pend"]}),
    ("errors in an include file", "MAIN.P", {
        "MAIN.P": ["prog", "+PARTS", "pend"],
        "PARTS.INC": ["PRINT 2", "GOTO far"]}),
    ("an include file not found", "MAIN.P", {
        "MAIN.P": ["prog", "+NOWHERE", "pend"]}),
    ("warnings of pass one", "MAIN.P", {
        "MAIN.P": ["prog", "start: PRINT x", "CLS:", "?X", "pend"]}),
    ("a closer in the wrong block, a misspelt keyword, a macro call left", "MAIN.P", {
        "MAIN.P": ["prog", "unless a", "when x = 1", "endu", "endw", "endu", "unles b",
                   "$show 1", "pend"]}),
    ("misspelt labels, and lines that only look like traps", "MAIN.P", {
        "MAIN.P": ["prog", "skip:  ' nothing lost", "PRINT 1", "IF 1 THEN PRINT\"A\"",
                   "IF 1 THEN skp", "GOTO skp", "pend"]}),
    ("a macro not defined", "MAIN.M", {
        "MAIN.M": ["prog", "$nothere 1", "\t$gone", "pend"]}),
    ("a library not found", "MAIN.M", {
        "MAIN.M": ["library NOLIB", "prog", "pend"]}),
    ("kirn's error in a line a library macro made", "MAIN.M", {
        "LIB.ML": ["macro jump", "GOTO [1]", "endm"],
        "MAIN.M": ["library LIB", "prog", "$jump away", "pend"]}),
    ("wode's warnings", "MAIN.M", {
        "MAIN.M": ["macro show", "PRINT [1]", "endm", "prog", "endm", "$show 1,2", "$show",
                   "pend"]}),
]

LINE = re.compile(r"^(.+?):(\d+)(?::(\d+))?: (error|warning): (.*)$")


def fail(text):
    print("lsp_agreement_test: " + text, file=sys.stderr)
    sys.exit(1)


def uri(path):
    return "file://" + urllib.parse.quote(path)


def marked(file, line, column):
    """The characters an editor marks for a place: from the column to the
    end of its word, or the whole line without one (ASCII sources)."""
    with open(file, encoding="ascii", newline="") as text:
        lines = text.read().split("\r\n")
    bytes_of_line = lines[line - 1] if line - 1 < len(lines) else ""
    if column == 0:
        return 0, len(bytes_of_line)
    start = column - 1
    ends = [at for at in (bytes_of_line.find(" ", start), bytes_of_line.find("\t", start))
            if at >= 0]
    return start, max(min(ends) if ends else len(bytes_of_line), start + 1)


def from_mkbas(program, folder, source):
    """(file, line, start, end, severity, text) of each line mkbas writes."""
    run = subprocess.run([program, source], cwd=folder, capture_output=True, text=True)
    found = set()
    for line in run.stderr.splitlines():
        match = LINE.match(line)
        if match:
            name, number, column, severity, text = match.groups()
            file = os.path.join(folder, name)
            start, end = marked(file, int(number), int(column or 0))
            found.add((file, int(number), start, end, severity, text))
    return found


def from_server(program, folder, source, files):
    server = Server(program, folder)
    server.request("initialize", {"processId": os.getpid(), "capabilities": {}})
    server.notify("initialized", {})
    path = os.path.join(folder, source)
    with open(path, encoding="ascii", newline="") as text:
        server.notify("textDocument/didOpen", {"textDocument": {
            "uri": uri(path), "languageId": "basic", "version": 1, "text": text.read()}})
    published = server.diagnostics({uri(os.path.join(folder, name)) for name in files})
    server.request("shutdown", None)
    server.notify("exit", None)
    server.process.wait(20)
    found = set()
    for address, diagnostics in published.items():
        file = urllib.parse.unquote(address[len("file://"):])
        for diagnostic in diagnostics:
            start, end = diagnostic["range"]["start"], diagnostic["range"]["end"]
            severity = {1: "error", 2: "warning"}[diagnostic["severity"]]
            found.add((file, start["line"] + 1, start["character"], end["character"], severity,
                       diagnostic["message"]))
    return found


def main():
    program = os.path.abspath(sys.argv[1])
    for name, source, files in CASES:
        with tempfile.TemporaryDirectory() as scratch:
            folder = os.path.realpath(scratch)
            for file, lines in files.items():
                with open(os.path.join(folder, file), "w", encoding="ascii", newline="") as out:
                    out.write("".join(line + "\r\n" for line in lines))
            said = from_mkbas(program, folder, source)
            if not said:
                fail("%s: mkbas reports nothing" % name)
            published = from_server(program, folder, source, files)
            if published != said:
                fail("%s:\n  mkbas only:  %s\n  server only: %s" %
                     (name, sorted(said - published), sorted(published - said)))
        print("ok   " + name)
    print("lsp_agreement_test: passed")


if __name__ == "__main__":
    main()
