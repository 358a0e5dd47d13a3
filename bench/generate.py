#!/usr/bin/env python3
"""Seeded generator of benchmark inputs for kirn and wode.

    generate.py kirn DIR --lines N --labels E [--seed S] [--stem PROG]
                     [--shape SHAPE]
        Structured source PROG.P for kirn with the include files PROGCM.INC
        (read with "+") and PROGTL.INC (read with "-"). It translates into about
        N numbered lines, and its label table receives about E entries: line
        labels, procedure names and the generated labels of every when,
        unless, loop and switch. SHAPE (default mixed) leans the source one
        way: labels (line labels for most entries), structures (blocks for
        all of them), comments (a comment after every label and many
        statements, whole comment lines between), then (most jumps are a
        label after THEN or ELSE).

    generate.py wode DIR --lines N [--seed S] [--stem MACROS]
        Macro source MACROS.M with its library MACROSLIB.ML for wode, expanding
        into about N lines, and the GNU m4 twin MACROS.m4 with MACROSLIB.m4
        that performs the same expansions (run as "m4 -P MACROS.m4"). The
        text that both must write is in MACROS.expected.

    generate.py verify DIR --kirn PATH --wode PATH [--m4 PATH]
        Runs the programs on every input in DIR (in a scratch copy) and checks
        that each run ends with "DONE!", that kirn writes the predicted number
        of lines, and that wode, m4 and the prediction agree byte for byte.

Every input is written with CR LF line ends, as both programs expect.
Only the standard library is used.
"""

import argparse
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile

CRLF = "\r\n"
KIRN_CEILING = 32767


def write_dos(path, lines):
    with open(path, "w", encoding="ascii", newline="") as out:
        for line in lines:
            out.write(line + CRLF)


# ---------------------------------------------------------------------------
# kirn: structured source
# ---------------------------------------------------------------------------

# Plain BASIC vocabulary. No word of 4 to 7 characters here is a piece of
# "restore.resume.return.goto.gosub", and no word is "ON" outside the ON
# lists, so pass two only rewrites the jumps that are meant as jumps.
NUM_VARS = ["A", "B", "C", "I", "J", "K", "N", "S", "X", "Y", "Z", "A1", "B2",
            "CNT", "SUM", "TOT", "IDX", "K%", "N%", "P%", "Q1", "W9"]
STR_VARS = ["N$", "T$", "A$", "B$", "R$"]
WORDS = ["TOTAL", "VALUE", "READY", "COUNT", "SCORE", "ITEMS", "LEVEL", "NAME"]
LABEL_STEMS = ["AGAIN", "SKIP", "NXT", "TOP", "DONE", "RETRY", "BACK", "HERE"]
PROC_STEMS = ["SHOW", "CALC", "INIT", "DRAW", "SORT", "SCAN", "SAVE", "LOAD",
              "PRNT", "MENU", "TALLY", "CHECK"]


# How each shape weights the kinds of structure (when, unless, loop,
# switch, line label), how often a plain line is a jump, and how often a
# statement gets a comment after it. "mixed" draws exactly as the generator
# always did, so that its sources stay the same for the same seed.
KIRN_SHAPES = {
    "mixed": {"kinds": [32, 10, 26, 12, 20], "jumps": 0.15, "comments": 0.0},
    "labels": {"kinds": [3, 1, 3, 1, 92], "jumps": 0.15, "comments": 0.0},
    "structures": {"kinds": [36, 12, 36, 16, 0], "jumps": 0.15, "comments": 0.0},
    "comments": {"kinds": [20, 5, 15, 5, 55], "jumps": 0.15, "comments": 0.5},
    "then": {"kinds": [32, 10, 26, 12, 20], "jumps": 0.6, "comments": 0.0},
}
NOTES = ["again", "the top", "next pass", "done here", "see above", "count"]


class KirnSource:
    """Writes structured source while counting, by the translation rules,
    the numbered lines it will give and the label-table entries it adds."""

    def __init__(self, rng, target_lines, target_labels, shape="mixed"):
        self.rng = rng
        self.shape = shape
        self.weights = KIRN_SHAPES[shape]
        self.target_lines = target_lines
        self.target_labels = target_labels
        self.out_lines = 0      # numbered lines written by the translation
        self.entries = 0        # label-table entries
        self.generated = 0      # generated labels taken from the counter
        self.labels = []        # line labels defined so far
        self.label_serial = 0
        self.stats = {"when": 0, "unless": 0, "loop": 0, "switch": 0,
                      "proc": 0, "label": 0, "jump": 0, "on_list": 0,
                      "joined": 0}
        self.procs = []

    # -- pieces of plain BASIC ---------------------------------------------
    def num(self):
        return self.rng.choice(NUM_VARS)

    def condition(self):
        r = self.rng
        forms = [
            lambda: f"{self.num()} > {r.randint(0, 99)}",
            lambda: f"{self.num()} <= {self.num()}",
            lambda: f"{self.num()} <> {r.randint(0, 9)}",
            lambda: f'{r.choice(STR_VARS)} = "{r.choice("YN")}"',
            lambda: f"({self.num()} + {self.num()}) * 2 < {r.randint(10, 500)}",
            lambda: f"{self.num()} MOD {r.randint(2, 7)} = 0",
        ]
        return r.choice(forms)()

    def statement(self):
        r = self.rng
        forms = [
            lambda: f"{self.num()} = {self.num()} + {r.randint(1, 99)}",
            lambda: f"{self.num()} = {self.num()} * {self.num()} - {r.randint(1, 9)}",
            lambda: f'PRINT "{r.choice(WORDS)}:"; {self.num()}',
            lambda: f'PRINT {self.num()}, {self.num()}, "{r.choice(WORDS)}"',
            lambda: f"{r.choice(STR_VARS)} = MID$({r.choice(STR_VARS)}, {r.randint(1, 9)}, {r.randint(1, 9)})",
            lambda: f"FOR I = 1 TO {r.randint(2, 40)}: {self.num()} = {self.num()} + I: NEXT I",
            lambda: f"IF {self.condition()} THEN {self.num()} = 0",
            lambda: f"DIM D{r.randint(1, 999)}({r.randint(5, 99)})",
            lambda: f"LOCATE {r.randint(1, 24)}, {r.randint(1, 79)}: PRINT {r.choice(STR_VARS)};",
            lambda: f"{self.num()} = INT(RND * {r.randint(2, 100)}) + 1",
            lambda: f"DATA {r.randint(0, 99)}, {r.randint(0, 99)}, {r.randint(0, 99)}",
            lambda: f"READ {self.num()}, {self.num()}",
            lambda: f'INPUT "{r.choice(WORDS)}"; {r.choice(STR_VARS)}',
        ]
        return r.choice(forms)()

    def jump(self):
        """A line with one or more label references."""
        r = self.rng
        self.stats["jump"] += 1
        if self.shape == "then" and self.labels and r.random() < 0.8:
            return self.then_jump()
        choice = r.random()
        if choice < 0.35 or not self.labels:
            return f"GOSUB {r.choice(self.procs)}"
        if choice < 0.55:
            return f"IF {self.condition()} THEN GOTO {r.choice(self.labels)}"
        if choice < 0.7:
            return f"IF {self.condition()} THEN GOSUB {r.choice(self.procs)} ELSE GOTO {r.choice(self.labels)}"
        if choice < 0.85:
            self.stats["on_list"] += 1
            names = [r.choice(self.labels) for _ in range(r.randint(2, 5))]
            return f"ON {self.num()} GOTO {','.join(names)}"
        if choice < 0.93:
            self.stats["on_list"] += 1
            names = [r.choice(self.procs) for _ in range(r.randint(2, 4))]
            return f"ON {self.num()} GOSUB {','.join(names)}"
        return f"RESTORE {r.choice(self.labels)}"

    def then_jump(self):
        """A label standing alone after THEN or ELSE, which is a jump too."""
        r = self.rng
        label = lambda: r.choice(self.labels)
        forms = [
            lambda: f"IF {self.condition()} THEN {label()}",
            lambda: f"IF {self.condition()} THEN {label()} ELSE {label()}",
            lambda: f"IF {self.condition()} THEN {self.statement_without_data()} ELSE {label()}",
            lambda: f"IF {self.condition()} THEN {label()} ELSE GOSUB {r.choice(self.procs)}",
        ]
        return r.choice(forms)()

    def statement_without_data(self):
        while True:
            stmt = self.statement()
            if not stmt.startswith(("DATA", "IF", "FOR")):
                return stmt

    def with_comment(self, stmt):
        """A comment after the statement, where it stays a comment: a DATA
        statement would read it as an item."""
        if (self.weights["comments"] and not stmt.startswith("DATA") and
                self.rng.random() < self.weights["comments"]):
            return f"{stmt}   ' {self.rng.choice(NOTES)}"
        return stmt

    def plain_run(self, count):
        """count numbered lines of plain statements and jumps, some of them
        joined from two source lines with the join mark."""
        lines = []
        for _ in range(count):
            stmt = self.jump() if self.rng.random() < self.weights["jumps"] else self.statement()
            if self.rng.random() < 0.08:
                self.stats["joined"] += 1
                lines.append(self.statement() + "|")
            lines.append(self.with_comment(stmt))
            self.out_lines += 1
            if self.weights["comments"] and self.rng.random() < 0.1:
                lines.append(f"' {self.rng.choice(NOTES)}")  # writes nothing
        return lines

    def new_label(self):
        self.label_serial += 1
        name = f"{self.rng.choice(LABEL_STEMS)}{self.label_serial}"
        self.stats["label"] += 1
        self.out_lines += 1  # the label comment line
        self.entries += 1
        return name

    def label_item(self):
        name = self.new_label()
        head = f"{name}:"
        if self.weights["comments"]:
            head += f" ' {self.rng.choice(NOTES)}"  # dropped, with a warning
        lines = [head] + self.plain_run(self.rng.randint(1, 3))
        self.labels.append(name)  # referenced from here on
        return lines

    # -- structures --------------------------------------------------------
    def body(self, depth, room):
        """One to three items; nested structures while depth allows."""
        lines = []
        for _ in range(self.rng.randint(1, 3)):
            if depth < 3 and self.rng.random() < 0.25:
                lines += self.structure(depth + 1)
            else:
                lines += self.plain_run(self.rng.randint(1, room))
        return lines

    def when_chain(self, depth, room):
        r = self.rng
        self.stats["when"] += 1
        lines = [f"when {self.condition()}"]
        self.out_lines += 1
        self.generated += 2
        lines += self.body(depth, room)
        alternatives = r.choice([0, 0, 0, 1, 1, 2, 3])
        for _ in range(alternatives):
            test = r.choice(["when", "when", "unless"])
            lines.append(f"else {test} {self.condition()}")
            self.out_lines += 2
            self.generated += 1
            lines += self.body(depth, room)
        if r.random() < 0.5:
            lines.append("else")
            self.out_lines += 1
            lines += self.body(depth, room)
        lines.append("endw")
        self.entries += alternatives + 2
        return lines

    def unless_block(self, depth, room):
        self.stats["unless"] += 1
        lines = [f"unless {self.condition()}"]
        self.out_lines += 1
        self.generated += 2
        lines += self.body(depth, room)
        lines.append("endu")
        self.entries += 2
        return lines

    def loop(self, depth, room):
        r = self.rng
        self.stats["loop"] += 1
        form = r.randrange(6)
        opener = r.choice(["repeat", "loop"])
        if form == 0:    # test at the bottom
            head, tail, top_test, added = "repeat", f"until {self.condition()}", False, 1
        elif form == 1:
            head, tail, top_test, added = "loop", f"endl when {self.condition()}", False, 1
        elif form == 2:
            head, tail, top_test, added = "loop", f"endl unless {self.condition()}", False, 1
        elif form == 3:  # test at the top
            head, tail, top_test, added = f"{opener} when {self.condition()}", "endl", True, 2
        elif form == 4:
            head, tail, top_test, added = f"{opener} unless {self.condition()}", "endl", True, 2
        else:            # tests at the top and at the bottom
            head, tail, top_test, added = f"loop when {self.condition()}", f"endl unless {self.condition()}", True, 2
        self.generated += added
        self.out_lines += 2 if top_test else 1
        lines = [head] + self.body(depth, room) + [tail]
        self.entries += added
        return lines

    def switch(self, depth, room):
        r = self.rng
        self.stats["switch"] += 1
        operand = r.choice(["K%", "N%", "P%", "CHOICE", "K% MOD 4", "ASC(A$)"])
        cases = r.randint(2, 6)
        lines = [f"switch {operand}"]
        self.generated += 3 + cases
        values = r.sample(range(0, 60), cases)
        for value in values:
            lines.append(f"case {value}")
            self.out_lines += 1
            lines += self.body(depth, room)
            if r.random() < 0.7:
                lines.append("break")
                self.out_lines += 1
        lines.append("endc")
        self.entries += cases + 2
        return lines

    def structure(self, depth):
        # Bodies are short when the label table is to be dense.
        room = max(1, min(6, int(0.3 * self.target_lines / max(1, self.target_labels))))
        kind = self.rng.choices(
            ["when", "unless", "loop", "switch", "label"], self.weights["kinds"])[0]
        if kind == "when":
            return self.when_chain(depth, room)
        if kind == "unless":
            return self.unless_block(depth, room)
        if kind == "loop":
            return self.loop(depth, room)
        if kind == "switch":
            return self.switch(depth, room)
        return self.label_item()

    def block_until(self, limit):
        """Items at the outer level of a procedure or of the main program
        until limit numbered lines are reached; structures come whenever the
        label table lags behind its share of the lines written so far."""
        lines = []
        while self.out_lines < limit:
            due = self.target_labels * self.out_lines / self.target_lines
            if self.entries < due:
                lines += self.structure(0)
            else:
                lines += self.plain_run(self.rng.randint(1, 8))
        return lines

    def procedure(self, name, limit):
        self.stats["proc"] += 1
        lines = [f"proc {name}"]
        self.out_lines += 1
        self.entries += 1
        lines += self.block_until(limit - 1)
        lines.append("endp")
        self.out_lines += 1
        return lines


def generate_kirn(directory, lines, labels, seed, stem, shape="mixed"):
    if lines >= KIRN_CEILING - 200:
        raise SystemExit(f"--lines must stay below {KIRN_CEILING - 200} (kirn's line ceiling)")
    rng = random.Random(seed)
    src = KirnSource(rng, lines, labels, shape)
    proc_count = max(4, min(lines // 60, labels // 15))
    src.procs = [f"{PROC_STEMS[i % len(PROC_STEMS)]}{i + 1}" for i in range(proc_count)]
    tail_procs = src.procs[-2:]   # defined in STEMTL.INC, read after the input
    main_procs = src.procs[:-2]
    share = lines / (proc_count + 2)  # the main program and STEMCM.INC count as one each

    main = [f"' Benchmark program, seed {seed}: about {lines} lines, {labels} label entries",
            f"-{stem}TL", "prog"]
    main += src.label_item()
    main += src.block_until(share * 0.5)
    # "+" reads STEMCM.INC here, at the outer level of the main program.
    main.append(f"+{stem}CM")
    common = ["' Shared lines, read in place of the include line"]
    common += src.block_until(src.out_lines + share)
    main += src.block_until(src.out_lines + share * 0.5)
    main.append("pend")
    src.out_lines += 1
    # Each procedure takes its share of the lines still to come, so that an
    # overshoot in one is made good by the next.
    left = len(src.procs)
    for name in main_procs:
        main += src.procedure(name, src.out_lines + (lines - src.out_lines) / left)
        left -= 1
    tail = ["' Procedures read once after the input file"]
    for name in tail_procs:
        tail += src.procedure(name, src.out_lines + (lines - src.out_lines) / left)
        left -= 1

    if src.out_lines >= KIRN_CEILING:
        raise SystemExit(f"generated {src.out_lines} lines, over kirn's ceiling")
    os.makedirs(directory, exist_ok=True)
    write_dos(os.path.join(directory, f"{stem}.P"), main)
    write_dos(os.path.join(directory, f"{stem}CM.INC"), common)
    write_dos(os.path.join(directory, f"{stem}TL.INC"), tail)
    info = {"program": "kirn", "stem": stem, "seed": seed, "shape": shape,
            "source_lines": len(main) + len(common) + len(tail),
            "output_lines": src.out_lines, "label_entries": src.entries,
            "generated_labels": src.generated, "files": [f"{stem}.P", f"{stem}CM.INC", f"{stem}TL.INC"],
            **src.stats}
    with open(os.path.join(directory, f"{stem}.json"), "w") as out:
        json.dump(info, out, indent=1)
    return info


# ---------------------------------------------------------------------------
# wode: macro sources and their m4 twins
# ---------------------------------------------------------------------------

# Argument values: words without blanks or commas outside double quotes.
ARG_VALUES = ["A1", "B2", "CNT", "TOT", "X", "Y9", "K%", "N$", "T$", "10", "250",
              "3", "0", '"HELLO"', '"GRAND TOTAL"', '"NET, GROSS"', "D(3)",
              "SCORE(I)", "W*2", "ON", "OFF", "YES", "NO"]
FLAGS = ["ON", "OFF", "YES", "NO"]


class Macro:
    """A macro body as a list of elements:
         ("text", template)      template holds {1}, {2}, ... for arguments
         ("note", text)          a comment line, dropped from the body
         ("call", name, args)    args: ints (argument numbers) or constants
         ("if", test, then, else_)  test: ("eq", i, value), ("ne", i, value)
                                 or ("set", i); branches hold text and calls
                                 of macros without directives
         ("request", name)       a subroutine request
    """

    def __init__(self, name, nargs, body, in_library):
        self.name = name
        self.nargs = nargs
        self.body = body
        self.in_library = in_library


def fill(template, args):
    for i in range(9, 0, -1):
        template = template.replace("{%d}" % i, args[i - 1] if i <= len(args) else "")
    return template


class WodeModel:
    def __init__(self, rng):
        self.rng = rng
        self.macros = {}
        self.order = []
        self.subroutines = []   # names in order of definition
        self.requested = []     # names in order of first request
        self.expansion_cache = {}

    # -- expansion, as both programs do it ---------------------------------
    def expand(self, name, args, out):
        macro = self.macros[name]
        for element in macro.body:
            kind = element[0]
            if kind == "text":
                out.append(fill(element[1], args))
            elif kind == "call":
                self.expand(element[1], self.call_args(element[2], args), out)
            elif kind == "if":
                test, then, else_ = element[1], element[2], element[3]
                value = args[test[1] - 1] if test[1] <= len(args) else ""
                holds = (value == test[2] if test[0] == "eq" else
                         value != test[2] if test[0] == "ne" else value != "")
                for sub in (then if holds else else_):
                    if sub[0] == "text":
                        out.append(fill(sub[1], args))
                    else:
                        self.expand(sub[1], self.call_args(sub[2], args), out)
            elif kind == "request":
                if element[1] not in self.requested:
                    self.requested.append(element[1])

    @staticmethod
    def call_args(arg_plan, args):
        return [args[a - 1] if isinstance(a, int) else a for a in arg_plan]

    # -- building the macros ----------------------------------------------
    def text_line(self, nargs):
        r = self.rng
        a = lambda: "{%d}" % r.randint(1, nargs)
        forms = [
            lambda: f"{a()} = {a()} + {r.randint(1, 99)}",
            lambda: f"PRINT {a()}; {a()}",
            lambda: f'PRINT "{r.choice(WORDS)}:"; {a()}',
            lambda: f"IF {a()} > {r.randint(0, 50)} THEN PRINT {a()}",
            lambda: f"GOSUB {r.choice(PROC_STEMS)}{r.randint(1, 9)}",
            lambda: f"FOR I = 1 TO {a()}: S = S + I: NEXT I",
            lambda: f"{a()} = {a()} * 2",
            lambda: f"IF {a()} <> {a()} THEN X = {a()}",
            lambda: f"DIM Q{r.randint(1, 99)}({a()})",
            lambda: f"LOCATE {r.randint(1, 24)}, 1: PRINT {a()};",
        ]
        return ("text", r.choice(forms)())

    def args_for_call(self, callee_nargs, caller_nargs):
        r = self.rng
        arg_plan = []
        for _ in range(callee_nargs):
            if caller_nargs and r.random() < 0.75:
                arg_plan.append(r.randint(1, caller_nargs))
            else:
                arg_plan.append(r.choice(ARG_VALUES[:14]))
        return arg_plan

    def add(self, macro):
        self.macros[macro.name] = macro
        self.order.append(macro.name)

    def build(self, counts):
        r = self.rng
        serial = 0
        levels = []
        for level, count in enumerate(counts):
            names = []
            for _ in range(count):
                serial += 1
                name = f"z{['put', 'mix', 'blk', 'sec'][level]}{serial}"
                nargs = r.randint(2, 4)
                body = []
                if r.random() < 0.3:
                    body.append(("note", f"' {name}: {nargs} arguments"))
                for _ in range(r.randint(2, 5) if level == 0 else r.randint(1, 3)):
                    body.append(self.text_line(nargs))
                if level > 0:
                    for _ in range(r.randint(1, 3)):
                        callee = self.macros[r.choice(levels[r.randrange(level)])]
                        body.append(("call", callee.name, self.args_for_call(callee.nargs, nargs)))
                        if r.random() < 0.5:
                            body.append(self.text_line(nargs))
                    # A conditional part whose branches hold text and calls of
                    # macros of level 0, which have no directives.
                    if r.random() < 0.8:
                        i = r.randint(1, nargs)
                        test = r.choice([("eq", i, r.choice(FLAGS)), ("ne", i, r.choice(FLAGS)),
                                         ("set", i, "")])
                        leaf = self.macros[r.choice(levels[0])]
                        then = [self.text_line(nargs),
                                ("call", leaf.name, self.args_for_call(leaf.nargs, nargs))]
                        else_ = [self.text_line(nargs)] if r.random() < 0.7 else []
                        body.append(("if", test, then, else_))
                    if self.subroutines and r.random() < 0.3:
                        body.append(("request", r.choice(self.subroutines)))
                    body.append(self.text_line(nargs))
                self.add(Macro(name, nargs, body, in_library=r.random() < 0.5))
                names.append(name)
            levels.append(names)
            if level == 0:
                self.add_subroutines(6)
        self.levels = levels

    def add_subroutines(self, count):
        for k in range(count):
            name = f"zsub{k + 1}"
            proc = f"{PROC_STEMS[k % len(PROC_STEMS)]}{k + 1}"
            body = [("text", f"proc {proc}")]
            body += [("text", f'PRINT "{w}"; {v}') for w, v in
                     zip(self.rng.sample(WORDS, 3), self.rng.sample(NUM_VARS, 3))]
            body.append(("text", "endp"))
            self.add(Macro(name, 0, body, in_library=k % 2 == 0))
            self.subroutines.append(name)

    # -- writing the wode source -------------------------------------------
    @staticmethod
    def wode_ref(template):
        for i in range(1, 10):
            template = template.replace("{%d}" % i, f"[{i}]")
        return template

    def wode_call_args(self, arg_plan):
        return ", ".join(f"[{a}]" if isinstance(a, int) else a for a in arg_plan)

    def wode_element(self, element, lines):
        kind = element[0]
        if kind in ("text", "note"):
            lines.append(self.wode_ref(element[1]))
        elif kind == "call":
            lines.append(f"${element[1]} {self.wode_call_args(element[2])}")
        elif kind == "if":
            test = element[1]
            if test[0] == "eq":
                lines.append(f"$if [{test[1]}] = {test[2]}")
            elif test[0] == "ne":
                lines.append(f"$if [{test[1]}] # {test[2]}")
            else:
                lines.append(f"$if [{test[1]}]")
            for sub in element[2]:
                self.wode_element(sub, lines)
            if element[3]:
                lines.append("$else")
                for sub in element[3]:
                    self.wode_element(sub, lines)
            lines.append("$end")
        elif kind == "request":
            lines.append(f"$${element[1]}")

    def wode_definition(self, macro):
        lines = [f"macro {macro.name}"]
        body = []
        for element in macro.body:
            self.wode_element(element, body)
        lines += ["  " + line for line in body]  # indented; wode trims
        lines.append("endm")
        return lines

    # -- writing the m4 twin -----------------------------------------------
    @staticmethod
    def m4_ref(template):
        for i in range(1, 10):
            template = template.replace("{%d}" % i, f"${i}")
        return template

    def m4_call(self, name, arg_plan):
        args = ",".join("{{$%d}}" % a if isinstance(a, int) else "{{%s}}" % a for a in arg_plan)
        return f"{name}({args})m4_dnl"

    def m4_element(self, element, lines):
        kind = element[0]
        if kind == "text":
            lines.append(self.m4_ref(element[1]))
        elif kind == "note":
            lines.append("m4_dnl " + element[1])
        elif kind == "call":
            lines.append(self.m4_call(element[1], element[2]))
        elif kind == "if":
            test = element[1]
            then, else_ = [], []
            for sub in element[2]:
                self.m4_element(sub, then)
            for sub in element[3]:
                self.m4_element(sub, else_)
            branch = lambda part: "{{m4_dnl" + CRLF + "".join(l + CRLF for l in part) + "}}"
            if test[0] == "eq":
                head = "m4_ifelse({{$%d}},{{%s}},%s,%s)m4_dnl" % (test[1], test[2], branch(then), branch(else_))
            elif test[0] == "ne":
                head = "m4_ifelse({{$%d}},{{%s}},%s,%s)m4_dnl" % (test[1], test[2], branch(else_), branch(then))
            else:
                head = "m4_ifelse({{$%d}},{{}},%s,%s)m4_dnl" % (test[1], branch(else_), branch(then))
            lines.append(head)
        elif kind == "request":
            # Written once, at the end, in the order of first requests: the
            # body goes to diversion 1, which m4 writes after the main text.
            name = element[1]
            lines.append("m4_ifdef({{zreq_%s}},{{}},{{m4_define({{zreq_%s}})m4_divert(1)%s()m4_divert(0)}})m4_dnl"
                         % (name, name, name))

    def m4_definition(self, macro):
        body = []
        for element in macro.body:
            self.m4_element(element, body)
        text = "".join(line + CRLF for line in body)
        return ["m4_define({{%s}},{{m4_dnl" % macro.name, text + "}})m4_dnl"]


def generate_wode(directory, lines, seed, stem):
    rng = random.Random(seed)
    model = WodeModel(rng)
    model.build([24, 20, 14, 8])
    library = f"{stem}LIB"
    main_defs = [m for m in model.order if not model.macros[m].in_library]
    lib_defs = [m for m in model.order if model.macros[m].in_library]

    wode_lib = ["' Benchmark macro library: definitions only, nothing of it is written"]
    m4_lib = ["m4_dnl Benchmark macro library, twin of the wode library"]
    for name in lib_defs:
        wode_lib += model.wode_definition(model.macros[name]) + [""]
        m4_lib += model.m4_definition(model.macros[name])

    wode_main = [f"' Benchmark macro source, seed {seed}, about {lines} lines of output",
                 f"library {library}"]
    m4_main = ["m4_changequote({{,}})m4_dnl",
               f"' Benchmark macro source, seed {seed}, about {lines} lines of output",
               "m4_include({{%s.m4}})m4_dnl" % library]
    expected = [wode_main[0]]
    for name in main_defs:
        wode_main += model.wode_definition(model.macros[name])
        m4_main += model.m4_definition(model.macros[name])
    wode_main.append("prog")
    m4_main.append("prog")
    expected.append("prog")

    callable_names = [n for n in model.order if n not in model.subroutines]
    weights = [1 + 3 * (n.startswith("zput") or n.startswith("zmix")) for n in callable_names]
    calls = 0
    while len(expected) < lines - 60:
        choice = rng.random()
        if choice < 0.05:
            line = f"' section {len(expected)}"
            wode_main.append(line)
            m4_main.append(line)
            expected.append(line)
            continue
        if choice < 0.15:
            line = f"PRINT \"{rng.choice(WORDS)}\"; {rng.choice(NUM_VARS)}"
            wode_main.append("    " + line)
            m4_main.append(line)
            expected.append(line)
            continue
        name = rng.choices(callable_names, weights)[0]
        macro = model.macros[name]
        args = [rng.choice(ARG_VALUES) for _ in range(macro.nargs)]
        if rng.random() < 0.3:
            args[rng.randrange(macro.nargs)] = rng.choice(FLAGS)
        if macro.nargs >= 3 and rng.random() < 0.15:
            # a call continued on the next line
            wode_main.append(f"${name} {', '.join(args[:2])} \\\\")
            wode_main.append(f"    {', '.join(args[2:])}")
        else:
            wode_main.append(f"${name} {', '.join(args)}")
        m4_main.append("%s(%s)m4_dnl" % (name, ",".join("{{%s}}" % a for a in args)))
        model.expand(name, args, expected)
        calls += 1
    wode_main.append("pend")
    m4_main.append("pend")
    expected.append("pend")
    for name in model.requested:
        model.expand(name, [], expected)
    # m4 writes diversion 2 last: the end-of-file byte that wode puts there.
    m4_main.append("m4_divert(2)\x1am4_divert(0)m4_dnl")

    os.makedirs(directory, exist_ok=True)
    write_dos(os.path.join(directory, f"{stem}.M"), wode_main)
    write_dos(os.path.join(directory, f"{library}.ML"), wode_lib)
    write_dos(os.path.join(directory, f"{stem}.m4"), m4_main)
    write_dos(os.path.join(directory, f"{library}.m4"), m4_lib)
    with open(os.path.join(directory, f"{stem}.expected"), "w", encoding="ascii", newline="") as out:
        for line in expected:
            out.write(line + CRLF)
        out.write("\x1a")
    info = {"program": "wode", "stem": stem, "seed": seed, "library": library,
            "source_lines": len(wode_main) + len(wode_lib), "output_lines": len(expected),
            "macros": len(model.order), "subroutines_written": len(model.requested),
            "calls_in_main": calls,
            "files": [f"{stem}.M", f"{library}.ML", f"{stem}.m4", f"{library}.m4"]}
    with open(os.path.join(directory, f"{stem}.json"), "w") as out:
        json.dump(info, out, indent=1)
    return info


# ---------------------------------------------------------------------------
# verification
# ---------------------------------------------------------------------------

def run_dialogue(program, stem, cwd):
    done = subprocess.run([program], input=f"{stem}\n\n", capture_output=True, text=True, cwd=cwd)
    return done.returncode, done.stdout


def count_lines(path):
    with open(path, "rb") as data:
        return data.read().count(b"\r\n")


def verify(directory, kirn, wode, m4):
    failures = 0
    for entry in sorted(os.listdir(directory)):
        if not entry.endswith(".json"):
            continue
        with open(os.path.join(directory, entry)) as data:
            info = json.load(data)
        stem = info["stem"]
        with tempfile.TemporaryDirectory() as work:
            for name in info["files"]:
                shutil.copy(os.path.join(directory, name), work)
            problems = []
            if info["program"] == "kirn":
                status, console = run_dialogue(kirn, stem, work)
                if status != 0 or f"<{stem}.BAS> DONE!" not in console:
                    problems.append(f"kirn status {status}: {console.strip().splitlines()[-3:]}")
                else:
                    got = count_lines(os.path.join(work, f"{stem}.BAS"))
                    if got != info["output_lines"]:
                        problems.append(f"kirn wrote {got} lines, {info['output_lines']} predicted")
                    left = sorted(set(os.listdir(work)) - set(info["files"]))
                    if left != [f"{stem}.BAS"]:
                        problems.append(f"files left after the run: {left}")
                    with open(os.path.join(work, f"{stem}.BAS"), "rb") as data:
                        if b"@" in data.read():
                            problems.append("a generated label is left unresolved")
            else:
                with open(os.path.join(directory, f"{stem}.expected"), "rb") as data:
                    expected = data.read()
                status, console = run_dialogue(wode, stem, work)
                if status != 0 or f"<{stem}.P> DONE!" not in console:
                    problems.append(f"wode status {status}: {console.strip().splitlines()[-3:]}")
                else:
                    with open(os.path.join(work, f"{stem}.P"), "rb") as data:
                        if data.read() != expected:
                            problems.append("wode output differs from the prediction")
                if m4:
                    done = subprocess.run([m4, "-P", f"{stem}.m4"], capture_output=True, cwd=work)
                    if done.returncode != 0 or done.stdout != expected:
                        problems.append(f"m4 output differs from the prediction (status {done.returncode})")
            label = f"{entry[:-5]}: {info['program']}, {info['output_lines']} lines"
            if problems:
                failures += 1
                print(f"FAIL {label}: " + "; ".join(problems))
            else:
                print(f"ok   {label}")
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    k = sub.add_parser("kirn")
    k.add_argument("directory")
    k.add_argument("--lines", type=int, default=32000)
    k.add_argument("--labels", type=int, default=500)
    k.add_argument("--seed", type=int, default=1)
    k.add_argument("--stem", default="PROG")
    k.add_argument("--shape", choices=sorted(KIRN_SHAPES), default="mixed")
    w = sub.add_parser("wode")
    w.add_argument("directory")
    w.add_argument("--lines", type=int, default=100000)
    w.add_argument("--seed", type=int, default=1)
    w.add_argument("--stem", default="MACROS")
    v = sub.add_parser("verify")
    v.add_argument("directory")
    v.add_argument("--kirn", required=True)
    v.add_argument("--wode", required=True)
    v.add_argument("--m4", default=shutil.which("m4"))
    args = parser.parse_args()
    if args.command == "kirn":
        info = generate_kirn(args.directory, args.lines, args.labels, args.seed, args.stem,
                             args.shape)
    elif args.command == "wode":
        info = generate_wode(args.directory, args.lines, args.seed, args.stem)
    else:
        sys.exit(1 if verify(args.directory, args.kirn, args.wode, args.m4) else 0)
    print(json.dumps(info))


if __name__ == "__main__":
    main()
