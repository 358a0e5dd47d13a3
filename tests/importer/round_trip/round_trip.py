#!/usr/bin/env python3
"""Round trip of numbered BASIC through the importer and back.

For each program: run it on pcbasic, import it with bas2p, translate the
structured source with kirn, run the result, and compare what the two runs
printed. They must agree byte for byte, except the line numbers that the
output names (an interpreter error "... in N", a program's own
"ERROR AT LINE N"): each of the translated run's numbers is taken back
through kirn's map and bas2p's map and must be the original's number
(under --kirn-option=--crunch one of the numbers of a joined line).

With --keep-numbers, kirn gives the import back its old numbers from
bas2p's map: then both runs print the same byte for byte, and the
translation must hold every line of the original under its number with
the same statements, blanks aside (a comment line may be left out or
stand as a label's comment line), where bas2p imported it without a
warning. Where kirn warns that it numbered lines anew (no room), and
with --crunch or --structure, whose joins and blocks change the lines,
the numbers printed are mapped back as without it.

usage:
  round_trip.py [common options] listings [--except NAME]... DIR
                                                 the NAME.BAS listings in DIR
  round_trip.py [common options] tokenized DIR    the same, tokenized by pcbasic
  round_trip.py [common options] random [--count N] [--tokenized]
  round_trip.py [common options] stats DIR        labels and jumps per program

common options: --bas2p PATH --kirn PATH [--bas2p-option OPTION]...
                [--kirn-option OPTION]... [--pcbasic CMD]
                [--timeout SECONDS] [--keep-numbers]
                [--keep DIR]

In DIR, NAME.BAS may have NAME.IN (keyboard input, CR line ends) and
NAME.expected (what the original prints, checked first, so that a program
that no longer does what it was written for is noticed).

random takes its seed from ROUND_TRIP_SEED (else a new one, printed).
Exit status: 0 all passed, 1 a failure, 2 a wrong command line,
77 bas2p was not built (ctest counts that as skipped).
"""

import argparse
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import random_programs  # noqa: E402

SKIPPED = 77

# Where an output names a line of the program that runs.
LINE_NUMBER_PATTERNS = [
    re.compile(rb" in (\d+)(?=(?:\xc2\xa0| )*$)"),  # interpreter: "Syntax error in 40"
    re.compile(rb"ERROR AT LINE *(\d+)"),          # how the programs print ERL
]


class Failure(Exception):
    """A round trip that went wrong, with what to show."""


# kirn's maps name files as it was given them (version 1, or 3 where the
# numbers are not the positions); bas2p's also list its products, every
# name relative to the map's folder (version 2).
MAP_VERSIONS = {"kirn": (1, 3), "bas2p": (2,)}


def read_map(path, program):
    """A line map of kirn or bas2p: {BASIC number or line: [from entries]}."""
    try:
        with open(path, encoding="utf-8") as f:
            rows = [json.loads(text) for text in f if text.strip()]
    except (OSError, ValueError) as error:
        raise Failure(f"{program}'s map {path} cannot be read: {error}")
    versions = MAP_VERSIONS[program]
    if not rows or rows[0].get("format") != "line-map" or rows[0].get("version") not in versions:
        raise Failure(f"{program}'s map {path} has no line-map header of version {versions}")
    return {row.get("number", row["line"]): row.get("from", []) for row in rows[1:]}


class LineMapper:
    """Takes a line of the translated BASIC back to the original's."""

    def __init__(self, kirn_map, bas2p_map, joined=False):
        self.kirn_map = kirn_map
        self.bas2p_map = bas2p_map
        self.joined = joined  # a line may hold several original lines

    def original(self, line, meant=None):
        """The original's number; of a joined line the one meant, if among its own."""
        sources = self.kirn_map.get(line)
        if not sources:
            raise Failure(f"kirn's map has no entry for BASIC line {line}")
        numbers = set()
        for place in sources:
            for origin in self.bas2p_map.get(place.get("line"), []):
                if "basic" in origin:
                    numbers.add(origin["basic"])
        if self.joined and meant in numbers:
            return meant
        if len(numbers) != 1:
            raise Failure(
                f"BASIC line {line} comes from .P lines "
                f"{[p.get('line') for p in sources]}, which bas2p's map gives as "
                f"original lines {sorted(numbers) or 'none'}: not one line")
        return numbers.pop()


def output_lines(data):
    return data.split(b"\r\n")


def compare_outputs(original, translated, mapper):
    """None when the runs agree, else what differs."""
    want = output_lines(original)
    got = output_lines(translated)
    problems = []
    mapped = []
    for index, text in enumerate(got):
        for pattern in LINE_NUMBER_PATTERNS:
            meant_match = pattern.search(want[index]) if index < len(want) else None
            meant = int(meant_match.group(1)) if meant_match else None

            def back(match, meant=meant):
                number = int(match.group(1))
                try:
                    restored = mapper.original(number, meant)
                except Failure as error:
                    problems.append(str(error))
                    return match.group(0)
                start, end = match.span(1)
                whole = match.group(0)
                offset = match.start(0)
                return (whole[:start - offset] + str(restored).encode()
                        + whole[end - offset:])
            text = pattern.sub(back, text)
        mapped.append(text)
    if mapped == want and not problems:
        return None
    report = problems[:]
    if mapped != want:
        report.append(unified(want, mapped))
    return "\n".join(report)


def unified(want, got):
    import difflib
    lines = difflib.unified_diff(
        [w.decode("utf-8", "replace") for w in want],
        [g.decode("utf-8", "replace") for g in got],
        "original run", "translated run (line numbers mapped back)", lineterm="")
    return "\n".join(lines)


def normalised_text(data):
    """Printed output as text, for the expected files: LF, no trailing blanks."""
    text = data.decode("utf-8", "replace").replace("\r\n", "\n")
    return "\n".join(line.rstrip(" \u00a0") for line in text.split("\n")).rstrip("\n")


class Tools:
    def __init__(self, args):
        self.bas2p = args.bas2p
        self.bas2p_options = args.bas2p_option or []
        self.kirn = args.kirn
        self.kirn_options = args.kirn_option or []
        self.pcbasic = args.pcbasic.split()
        self.timeout = args.timeout
        self.keep_numbers = args.keep_numbers

    def run(self, command, folder, what, stdin=subprocess.DEVNULL):
        try:
            return subprocess.run(command, cwd=folder, stdin=stdin, capture_output=True,
                                  timeout=self.timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"{what} did not end within {self.timeout} s: {' '.join(command)}")
        except OSError as error:
            raise Failure(f"{what} cannot be started: {error}")

    def interpret(self, folder, program, input_file):
        command = self.pcbasic + ["-q", "-n", f"--run={program}", "-o=STDOUT:"]
        if input_file:
            command.append(f"--input={input_file}")
        done = self.run(command, folder, "pcbasic")
        if done.returncode != 0 or done.stderr.strip():
            raise Failure(f"pcbasic on {program} ended with status {done.returncode}:\n"
                          + done.stderr.decode("utf-8", "replace"))
        return done.stdout

    def import_program(self, folder, source, target):
        command = [self.bas2p, *self.bas2p_options, source, "-o", target, "--map",
                   target + ".MAP"]
        done = self.run(command, folder, "bas2p")
        if done.returncode != 0:
            raise Failure(f"bas2p {source} ended with status {done.returncode}:\n"
                          + done.stderr.decode("utf-8", "replace"))
        return done

    def translate(self, folder, source, target, map_name, werror):
        # What bas2p imports without a warning must translate without one.
        options = (["-Werror"] if werror else []) + self.kirn_options
        if self.keep_numbers:
            options += ["--keep-numbers", source + ".MAP"]
        done = self.run([self.kirn, *options, source, "-o", target, f"--map={map_name}"],
                        folder, "kirn")
        if done.returncode != 0:
            raise Failure(f"kirn {source} ended with status {done.returncode}:\n"
                          + done.stderr.decode("utf-8", "replace"))
        return done


def fresh_folder(parent, name, files):
    folder = os.path.join(parent, name)
    os.makedirs(folder)
    for source, target in files:
        shutil.copyfile(source, os.path.join(folder, target))
    return folder


def round_trip(tools, work, name, program_file, input_file, original_output=None):
    """Runs one program both ways; raises Failure. Returns the original's output."""
    inputs = [(input_file, "INPUT.TXT")] if input_file else []
    input_name = "INPUT.TXT" if input_file else None
    program = "OLD.BAS"
    if original_output is None:
        folder = fresh_folder(work, "original", [(program_file, program)] + inputs)
        original_output = tools.interpret(folder, program, input_name)

    folder = fresh_folder(work, "import", [(program_file, program)])
    imported = tools.import_program(folder, program, "NEW.P")
    if not os.path.exists(os.path.join(folder, "NEW.P.MAP")):
        raise Failure("bas2p wrote no map")
    # Under --keep-numbers kirn warns where it numbers old lines anew, for
    # want of room, which the other round trips check for warnings anyway.
    translated = tools.translate(folder, "NEW.P", "NEW.BAS", "NEW.MAP",
                                 werror=not imported.stderr.strip() and not tools.keep_numbers)
    # A crunched program joins lines, whose later parts lose their numbers;
    # a structured import writes blocks, whose jumps kirn writes anew.
    all_kept = (tools.keep_numbers and b"numbered anew" not in translated.stderr
                and "--crunch" not in tools.kirn_options
                and "--structure" not in tools.bas2p_options)
    mapper = LineMapper(read_map(os.path.join(folder, "NEW.MAP"), "kirn"),
                        read_map(os.path.join(folder, "NEW.P.MAP"), "bas2p"),
                        joined="--crunch" in tools.kirn_options)

    run_folder = fresh_folder(work, "translated",
                              [(os.path.join(folder, "NEW.BAS"), "NEW.BAS")] + inputs)
    translated_output = tools.interpret(run_folder, "NEW.BAS", input_name)
    if all_kept and not imported.stderr.strip():
        # A warning of bas2p's says that it changed a statement (a jump to
        # a line the program lacks): then only the numbers and the run agree.
        compare_listings(read_text(program_file), read_text(os.path.join(folder, "NEW.BAS")))
    if all_kept:
        if translated_output != original_output:
            raise Failure("the runs differ:\n" + unified(output_lines(original_output),
                                                          output_lines(translated_output)))
    difference = compare_outputs(original_output, translated_output, mapper)
    if difference:
        raise Failure("the runs differ:\n" + difference + "\n--- NEW.P:\n"
                      + read_text(os.path.join(folder, "NEW.P")))
    return original_output


def numbered_lines(text):
    """{number: statements} of a listing; a line without a number is left out."""
    lines = {}
    for line in text.split("\n"):
        match = re.match(r"\s*(\d+) ?(.*)$", line)
        if match:
            lines[int(match.group(1))] = match.group(2)
    return lines


def plain_statements(statements):
    """The statements as a reader compares them: without the blanks outside
    strings, and without bas2p's mends that keep a statement what it is
    (an added LET, a string's closing quote, the leading zeros of a number)."""
    if statements.count('"') % 2:
        statements += '"'
    parts = statements.split('"')
    for i in range(0, len(parts), 2):
        code = re.sub(r"(?<![\w.])0+(\d)", r"\1", parts[i]).replace(" ", "")
        parts[i] = re.sub(r"(^|:)LET", r"\1", code, flags=re.IGNORECASE) if i == 0 else code
    return '"'.join(parts)


def is_comment(statements):
    """A line that does nothing: a comment, or colons alone."""
    code = statements.strip()
    return code.startswith("'") or code.upper().startswith("REM") or not code.strip(":")


def compare_listings(original, translated):
    """Raises Failure unless each line of the original stands in the
    translation under its number with the same statements, blanks aside."""
    want = numbered_lines(original)
    got = numbered_lines(translated)
    problems = []
    for number, statements in sorted(want.items()):
        if number not in got:
            if not is_comment(statements):
                problems.append(f"line {number} is missing: {statements}")
        elif plain_statements(got[number]) != plain_statements(statements) and not (
                is_comment(statements) and is_comment(got[number])):
            problems.append(f"line {number} reads {got[number]!r}, not {statements!r}")
    if problems:
        raise Failure("the translation does not keep the original's lines:\n"
                      + "\n".join(problems) + "\n--- the translation:\n" + translated)


def read_text(path):
    with open(path, "rb") as f:
        return f.read().decode("latin-1").replace("\r\n", "\n")


def programs_in(folder, excepted=()):
    names = sorted(n[:-4] for n in os.listdir(folder)
                   if n.upper().endswith(".BAS") and n[:-4] not in excepted)
    if not names:
        raise SystemExit(f"no .BAS program in {folder}")
    for name in names:
        base = os.path.join(folder, name)
        input_file = base + ".IN" if os.path.exists(base + ".IN") else None
        expected = base + ".expected" if os.path.exists(base + ".expected") else None
        yield name, base + ".BAS", input_file, expected


def check_expected(name, output, expected):
    if not expected:
        return
    with open(expected, encoding="utf-8") as f:
        want = f.read().replace("\r\n", "\n").rstrip("\n")
    got = normalised_text(output)
    if got != want:
        import difflib
        diff = "\n".join(difflib.unified_diff(want.split("\n"), got.split("\n"),
                                              expected, "original run", lineterm=""))
        raise Failure(f"the original {name} no longer prints what it was written to:\n{diff}")


class Results:
    def __init__(self):
        self.failed = []
        self.passed = 0

    def record(self, name, action):
        try:
            action()
        except Failure as error:
            self.failed.append(name)
            print(f"FAIL {name}: {error}", flush=True)
        else:
            self.passed += 1
            print(f"ok   {name}", flush=True)

    def finish(self, extra=""):
        print(f"{self.passed} passed, {len(self.failed)} failed"
              + (f": {' '.join(self.failed)}" if self.failed else ""))
        if self.failed and extra:
            print(extra)
        return 1 if self.failed else 0


def scratch(args, label):
    if args.keep:
        path = os.path.join(os.path.abspath(args.keep), label)
        shutil.rmtree(path, ignore_errors=True)
        os.makedirs(path)
        return path, None
    holder = tempfile.TemporaryDirectory(prefix="round_trip_")
    return holder.name, holder


def run_listings(tools, args):
    results = Results()
    top, holder = scratch(args, "listings")
    for name, program, input_file, expected in programs_in(args.folder, args.excepted or ()):
        def one():
            work = os.path.join(top, name)
            os.makedirs(work)
            folder = fresh_folder(work, "original", [(program, "OLD.BAS")]
                                  + ([(input_file, "INPUT.TXT")] if input_file else []))
            output = tools.interpret(folder, "OLD.BAS", "INPUT.TXT" if input_file else None)
            check_expected(name, output, expected)
            round_trip(tools, work, name, program, input_file, output)
        results.record(name, one)
    return results.finish()


PROTECTED_SAMPLE = "ERRORS"  # a program with an error handler: worth protecting


def run_tokenized(tools, args):
    results = Results()
    top, holder = scratch(args, "tokenized")
    programs = list(programs_in(args.folder))
    for name, program, input_file, expected in programs:
        def one():
            work = os.path.join(top, name)
            os.makedirs(work)
            folder = fresh_folder(work, "original", [(program, "OLD.BAS")]
                                  + ([(input_file, "INPUT.TXT")] if input_file else []))
            output = tools.interpret(folder, "OLD.BAS", "INPUT.TXT" if input_file else None)
            check_expected(name, output, expected)
            tokenized = convert(tools, folder, "B")
            round_trip(tools, work, name, tokenized, input_file, output)
        results.record(name + " (tokenized)", one)

    def protected():
        program = next(p for n, p, _, _ in programs if n == PROTECTED_SAMPLE)
        work = os.path.join(top, "protected")
        folder = fresh_folder(work, "convert", [(program, "OLD.BAS")])
        source = convert(tools, folder, "P")
        folder = fresh_folder(work, "import", [(source, "OLD.BAS")])
        done = tools.run([tools.bas2p, "OLD.BAS", "-o", "NEW.P", "--map", "NEW.P.MAP"],
                         folder, "bas2p")
        message = done.stderr.decode("utf-8", "replace").strip()
        left = sorted(set(os.listdir(folder)) - {"OLD.BAS"})
        problems = []
        if done.returncode != 1:
            problems.append(f"exit status {done.returncode}, not 1")
        if "protect" not in message.lower():
            problems.append(f"the error does not say the file is protected: {message!r}")
        if left:
            problems.append(f"it left {left}")
        if problems:
            raise Failure("; ".join(problems))
    results.record(f"{PROTECTED_SAMPLE} (protected) is refused", protected)
    return results.finish()


def convert(tools, folder, kind):
    """pcbasic's own conversion of OLD.BAS in folder: B tokenized, P protected."""
    target = f"OLD.{kind}"
    done = tools.run(tools.pcbasic + ["OLD.BAS", target, f"--convert={kind}"],
                     folder, "pcbasic --convert")
    path = os.path.join(folder, target)
    first = {"B": 0xFF, "P": 0xFE}[kind]
    if done.returncode != 0 or not os.path.exists(path):
        raise Failure(f"pcbasic --convert={kind} failed: "
                      + done.stderr.decode("utf-8", "replace"))
    with open(path, "rb") as f:
        if f.read(1) != bytes([first]):
            raise Failure(f"pcbasic --convert={kind} did not write a file of that kind")
    return path


def run_random(tools, args):
    seed_text = os.environ.get("ROUND_TRIP_SEED")
    seed = int(seed_text) if seed_text else random.SystemRandom().randrange(1 << 31)
    print(f"seed {seed} (ROUND_TRIP_SEED={seed} repeats this run)", flush=True)
    rng = random.Random(seed)
    results = Results()
    top, holder = scratch(args, "random")
    for index in range(args.count):
        text = random_programs.generate(rng)
        name = f"R{index:03d}"
        def one():
            work = os.path.join(top, name)
            os.makedirs(work)
            program = os.path.join(work, "PROGRAM.BAS")
            with open(program, "wb") as f:
                f.write(text.encode("ascii"))
            folder = fresh_folder(work, "original", [(program, "OLD.BAS")])
            output = tools.interpret(folder, "OLD.BAS", None)
            if not output.endswith(random_programs.LAST_WORDS):
                raise Failure("the generator made a program that does not run to its end:\n"
                              + output.decode("latin-1")[-600:] + "\n--- program:\n" + text)
            try:
                if args.tokenized:
                    program = convert(tools, folder, "B")
                round_trip(tools, work, name, program, None, output)
            except Failure as error:
                raise Failure(f"{error}\n--- the program:\n{text.replace(chr(13), '')}")
        results.record(name, one)
    return results.finish(f"seed {seed}: rerun with ROUND_TRIP_SEED={seed}")


# --- labels and jumps of the imported source ---------------------------------

REFERENCE = re.compile(
    r"\b(GO\s*TO|GO\s*SUB|THEN|ELSE|RESTORE|RESUME|RETURN|RUN)\s+(?=([A-Za-z_][\w.]*))",
    re.IGNORECASE)
ON_LIST = re.compile(r"\bON\b.*?\b(GO\s*TO|GO\s*SUB)\s+([\w.\s,]*)$", re.IGNORECASE)


def code_parts(line):
    """The statements of a .P line without strings, comments and DATA."""
    parts, current, quoted = [], "", False
    i = 0
    while i < len(line):
        c = line[i]
        if quoted:
            quoted = c != '"'
            i += 1
            continue
        if c == '"':
            quoted = True
            current += ' "" '
        elif c == "'" or (line[i:i + 3].upper() == "REM" and (
                not current.strip() or current.rstrip().upper().endswith(("THEN", "ELSE")))):
            break
        elif c == ":":
            parts.append(current)
            current = ""
        else:
            current += c
        i += 1
    parts.append(current)
    return [p for p in parts if not p.strip().upper().startswith("DATA")]


def source_stats(text):
    lines = text.replace("\r\n", "\n").split("\n")
    labels = set()
    for line in lines:
        words = line.split()
        if words and words[0].endswith(":") and len(words[0]) > 1:
            labels.add(words[0][:-1])
    counts = {"goto": 0, "gosub": 0, "other": 0}
    for line in lines:
        words = line.split()
        if not words or words[0].endswith(":"):
            continue
        for part in code_parts(line):
            seen = set()
            on = ON_LIST.search(part)
            if on:
                kind = "gosub" if "SUB" in on.group(1).upper() else "goto"
                counts[kind] += sum(1 for w in re.split(r"[\s,]+", on.group(2)) if w in labels)
                seen.add(on.start(1))
            for match in REFERENCE.finditer(part):
                if match.group(2) not in labels or match.start(1) in seen:
                    continue
                word = re.sub(r"\s", "", match.group(1).upper())
                if word in ("GOTO", "THEN", "ELSE"):
                    counts["goto"] += 1
                elif word == "GOSUB":
                    counts["gosub"] += 1
                else:
                    counts["other"] += 1
    code_lines = sum(1 for line in lines if line.strip())
    return code_lines, len(labels), counts


def run_stats(tools, args):
    top, holder = scratch(args, "stats")
    rows = []
    for name, program, _, _ in programs_in(args.folder):
        folder = fresh_folder(os.path.join(top, name), "import", [(program, "OLD.BAS")])
        try:
            tools.import_program(folder, "OLD.BAS", "NEW.P")
        except Failure as error:
            print(f"{name}: {error}", file=sys.stderr)
            continue
        with open(program, "rb") as f:
            original_lines = sum(1 for line in f.read().split(b"\r\n") if line.strip())
        code_lines, labels, counts = source_stats(read_text(os.path.join(folder, "NEW.P")))
        rows.append((name, original_lines, code_lines, labels, counts["goto"],
                     counts["gosub"], counts["goto"] + counts["gosub"], counts["other"]))
    header = ("program", "BASIC lines", ".P lines", "labels", "GOTO", "GOSUB",
              "jumps", "other refs")
    print("| " + " | ".join(header) + " |")
    print("|---" + "|---:" * (len(header) - 1) + "|")
    for row in rows:
        print("| " + " | ".join(str(x) for x in row) + " |")
    if rows:
        totals = [sum(row[i] for row in rows) for i in range(1, len(header))]
        print("| total | " + " | ".join(str(x) for x in totals) + " |")
    print("\n(jumps = GOTO + GOSUB references, THEN/ELSE and ON lists included; "
          "other refs = RESTORE, RESUME, RETURN, RUN)")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    parser.add_argument("--bas2p", required=True)
    parser.add_argument("--kirn", required=True)
    parser.add_argument("--bas2p-option", action="append",
                        help="an option for every import (--structure), may be repeated")
    parser.add_argument("--kirn-option", action="append",
                        help="an option for every translation (--crunch), may be repeated")
    parser.add_argument("--pcbasic", default="pcbasic", help="the interpreter's command")
    parser.add_argument("--timeout", type=float, default=60.0,
                        help="seconds for each run of a program (default 60)")
    parser.add_argument("--keep", help="work in this folder and leave it there")
    parser.add_argument("--keep-numbers", action="store_true",
                        help="translate with kirn --keep-numbers and compare with the original")
    modes = parser.add_subparsers(dest="mode", required=True)
    for mode in ("listings", "tokenized", "stats"):
        modes.add_parser(mode).add_argument("folder")
    modes.choices["listings"].add_argument("--except", dest="excepted", action="append",
                                           help="leave out the program NAME, may be repeated")
    random_mode = modes.add_parser("random")
    random_mode.add_argument("--count", type=int, default=25)
    random_mode.add_argument("--tokenized", action="store_true",
                             help="import each program as pcbasic saves it tokenized")
    args = parser.parse_args()

    if not (os.path.isfile(args.bas2p) and os.access(args.bas2p, os.X_OK)):
        print(f"SKIP: bas2p is not built ({args.bas2p})")
        return SKIPPED
    if not os.access(args.kirn, os.X_OK):
        print(f"kirn not found or not executable: {args.kirn}", file=sys.stderr)
        return 2
    if args.mode != "stats" and shutil.which(args.pcbasic.split()[0]) is None:
        print(f"{args.pcbasic} is not installed (Debian package python3-pcbasic)",
              file=sys.stderr)
        return 2
    tools = Tools(args)
    return {"listings": run_listings, "tokenized": run_tokenized,
            "random": run_random, "stats": run_stats}[args.mode](tools, args)


if __name__ == "__main__":
    sys.exit(main())
