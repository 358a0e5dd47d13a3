#!/usr/bin/env python3
"""Writes the sources that the concurrency tests run, one folder each.

    make_sources.py GENERATOR KIND DIR --lines N [--pad P] [--seed S] STEM[:error]...

GENERATOR is bench/generate.py, whose seeded generators give the bulk.
KIND says which program the sources are for:

    kirn   STEM.P with its include files STEMCM.INC and STEMTL.INC
    wode   STEM.M with its library STEMLIB.ML
    mkbas  STEM.M for the whole chain: the kirn source with some of its
           lines written as macro calls, so that wode must expand them
           back before kirn can translate it

Each STEM goes to DIR/STEM. A STEM marked ":error" gets a fault that the
run reports after reading most of its input: an unclosed "when" for kirn
and mkbas (the run ends with the listing STEM.E and no output), a call of
an undefined macro near the end for wode (the output it wrote is deleted).
--pad P puts P comment lines after every line of STEM.P: they make pass
one and the listing longer without adding numbered lines, since kirn
allows only 32,767 of those.
"""

import argparse
import os
import re
import runpy
import types


def load_generator(path):
    # The benchmark's generator is a script, not a package: its names, run
    # from its path, serve as a module.
    return types.SimpleNamespace(**runpy.run_path(path, run_name="bench_generate"))


def read_dos(path):
    with open(path, "rb") as data:
        return data.read().decode("ascii").split("\r\n")[:-1]


def write_dos(path, lines):
    with open(path, "wb") as out:
        out.write("".join(line + "\r\n" for line in lines).encode("ascii"))


def insert_after_first(lines, marker, new_line):
    at = lines.index(marker) + 1
    return lines[:at] + [new_line] + lines[at:]


def kirn_source(gen, folder, stem, seed, lines, pad, error):
    gen.generate_kirn(folder, lines, max(50, lines // 25), seed, stem)
    os.remove(os.path.join(folder, f"{stem}.json"))
    path = os.path.join(folder, f"{stem}.P")
    text = read_dos(path)
    if pad:
        padded = []
        for number, line in enumerate(text):
            padded.append(line)
            # Not after a joined line: the comment would end up in the join.
            if not line.endswith("|"):
                padded += [f"' {stem} padding after line {number}, {n}" for n in range(pad)]
        text = padded
    if error:
        text = insert_after_first(text, "prog", "when A > 1")
    write_dos(path, text)
    return path


PRINT_LINE = re.compile(r'^PRINT "(\w+):"; (\S+)$')


def mkbas_source(gen, folder, stem, seed, lines, pad, error):
    structured = kirn_source(gen, folder, stem, seed, lines, pad, error)
    text = read_dos(structured)
    macro = ["' Chain source: wode expands the show calls into the PRINT lines",
             "macro show", 'PRINT "[1]:"; [2]', "endm"]
    calls = [PRINT_LINE.sub(r"$show \1, \2", line) for line in text]
    if calls == text:
        raise SystemExit(f"{stem}: no line to write as a macro call")
    os.remove(structured)
    write_dos(os.path.join(folder, f"{stem}.M"), macro + calls)


def wode_source(gen, folder, stem, seed, lines, error):
    gen.generate_wode(folder, lines, seed, stem)
    for twin in (f"{stem}.m4", f"{stem}LIB.m4", f"{stem}.expected", f"{stem}.json"):
        os.remove(os.path.join(folder, twin))
    if error:
        path = os.path.join(folder, f"{stem}.M")
        text = read_dos(path)
        at = len(text) - 1 - text[::-1].index("pend")
        write_dos(path, text[:at] + ["$undefined1 A"] + text[at:])


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("generator")
    parser.add_argument("kind", choices=["kirn", "wode", "mkbas"])
    parser.add_argument("directory")
    parser.add_argument("stems", nargs="+")
    parser.add_argument("--lines", type=int, required=True)
    parser.add_argument("--pad", type=int, default=0)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    gen = load_generator(args.generator)
    for index, entry in enumerate(args.stems):
        stem, _, mark = entry.partition(":")
        if mark not in ("", "error"):
            raise SystemExit(f"unknown mark {mark!r} in {entry!r}")
        folder = os.path.join(args.directory, stem)
        os.makedirs(folder)
        seed = args.seed * 1000 + index
        if args.kind == "kirn":
            kirn_source(gen, folder, stem, seed, args.lines, args.pad, mark == "error")
        elif args.kind == "mkbas":
            mkbas_source(gen, folder, stem, seed, args.lines, args.pad, mark == "error")
        else:
            wode_source(gen, folder, stem, seed, args.lines, mark == "error")


if __name__ == "__main__":
    main()
