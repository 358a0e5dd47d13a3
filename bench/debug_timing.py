#!/usr/bin/env python3
"""Times a generated program under mkbas --run and under the debugger's bridge.

    debug_timing.py MKBAS --lines N --rounds R --runs K

Writes a structured source of about N lines that runs R rounds over all of
its statements, then prints, side by side, the median wall time of K runs
under mkbas --run and under the bridge with no breakpoints (started, loaded
and run as the adapter does), the bridge's cost per statement, and how long
the bridge takes to answer stack and variables at a breakpoint.
Run it under the Python that pcbasic's launcher names.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "debugger", "bridge"))
from bridge_client import Bridge  # noqa: E402

# Statements of the kinds a program spends its time in; short, so that
# 2,000 lines fit the interpreter's memory.
BODY = ["a = a + 1: IF a > 50 THEN a = 0", "c% = c% + 1", "d(a MOD 10) = b",
        "b = b * 1.0001", 's$ = MID$("ABC", 1 + a MOD 3, 1)']


def write_program(folder, lines, rounds):
    source = ["' Every statement, round after round.", "prog", "FOR r = 1 TO %d" % rounds]
    source += [BODY[index % len(BODY)] for index in range(lines - 4)]
    source += ["NEXT r", 'PRINT "DONE"; c%', "pend"]
    path = os.path.join(folder, "MAIN.P")
    with open(path, "w", newline="\r\n") as file:
        file.write("\n".join(source) + "\n")
    return path


def time_mkbas_run(mkbas, source):
    start = time.monotonic()
    subprocess.run([mkbas, "--run", source], stdin=subprocess.DEVNULL,
                   stdout=subprocess.DEVNULL, check=True)
    return time.monotonic() - start


def time_bridge_run(program):
    start = time.monotonic()
    bridge = Bridge()
    try:
        bridge.read()
        statements = sum(count for _, count in
                         bridge.request("load", program=program)["lines"])
        bridge.request("run", mode="continue")
        ended = bridge.event("ended")
        if ended["status"] != "ended" or "DONE" not in bridge.output():
            raise SystemExit("the program did not run to its end: %r" % ended)
    finally:
        bridge.close()
    return time.monotonic() - start, statements


def time_answers_at_breakpoint(program, stops):
    """Medians in ms: from run to the stop at a breakpoint in the loop, and
    from the stop to the answers to stack and variables."""
    bridge = Bridge()
    to_stop, to_answers = [], []
    try:
        bridge.read()
        bridge.request("load", program=program)
        bridge.request("set_breakpoints", breakpoints=[{"id": 1, "at": [[3, 0]]}])
        for _ in range(stops):
            start = time.monotonic()
            bridge.request("run", mode="continue")
            bridge.event("stopped")
            stopped = time.monotonic()
            bridge.request("stack")
            bridge.request("variables")
            to_answers.append(time.monotonic() - stopped)
            to_stop.append(stopped - start)
    finally:
        bridge.close()
    return statistics.median(to_stop) * 1000, statistics.median(to_answers) * 1000


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mkbas")
    parser.add_argument("--lines", type=int, default=2000)
    parser.add_argument("--rounds", type=int, default=4)
    parser.add_argument("--runs", type=int, default=3)
    arguments = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="debug-bench-") as folder:
        source = write_program(folder, arguments.lines, arguments.rounds)
        plain = statistics.median(time_mkbas_run(arguments.mkbas, source)
                                  for _ in range(arguments.runs))
        program = os.path.join(folder, "MAIN.BAS")
        runs = [time_bridge_run(program) for _ in range(arguments.runs)]
        bridged = statistics.median(seconds for seconds, _ in runs)
        statements = runs[0][1] * arguments.rounds
        to_stop, to_answers = time_answers_at_breakpoint(program, arguments.rounds)
    print("%-34s %12s %12s %8s" % ("", "mkbas --run", "bridge", "ratio"))
    print("%-34s %11.2fs %11.2fs %7.2fx" % ("%d lines, %d statements run" % (
        arguments.lines, statements), plain, bridged, bridged / plain))
    print("bridge cost per statement: %.1f us (of %.1f us per statement plain)" % (
        (bridged - plain) / statements * 1e6, plain / statements * 1e6))
    print("at a breakpoint: %.1f ms from run to the stop (one round), "
          "%.1f ms to answer stack and variables" % (to_stop, to_answers))


if __name__ == "__main__":
    main()
