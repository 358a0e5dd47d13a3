#!/usr/bin/env python3
"""Writes constants.txt: decimal constants as a BASIC program writes them,
each with the bytes that pcbasic stores for it in a tokenized file
(--convert=B). Run it again only to extend the table; the seed keeps the
constants the same.

usage: make_table.py [COUNT]
"""
import os
import random
import subprocess
import sys
import tempfile

CHUNK = 2000  # lines per program: the links of a file stay below 64 KB


def seven_digits(rng):
    return str(rng.randint(1, 9999999))


def with_point(rng, digits):
    at = rng.randint(0, len(digits))
    return digits[:at] + "." + digits[at:]


def constant(rng):
    kind = rng.random()
    if kind < 0.35:
        return f"{seven_digits(rng)}E{rng.randint(-38, 30)}"
    if kind < 0.65:
        return with_point(rng, seven_digits(rng))
    if kind < 0.8:
        return with_point(rng, str(rng.randint(1, 10**16 - 1))) + "#"
    if kind < 0.95:
        return f"{seven_digits(rng)}D{rng.randint(-30, 30)}"
    return str(rng.randint(32768, 10**12))


def stored_bytes(constants):
    """The bytes after "A=" of each line "N A=CONSTANT", as pcbasic stores them."""
    with tempfile.TemporaryDirectory() as folder:
        text = os.path.join(folder, "C.BAS")
        tokenized = os.path.join(folder, "T.BAS")
        with open(text, "w", newline="") as out:
            for number, value in enumerate(constants, 1):
                out.write(f"{number} A={value}\r\n")
        subprocess.run(["pcbasic", text, tokenized, "--convert=B"], check=True)
        data = open(tokenized, "rb").read()
    lines = []
    offset = 1
    while data[offset] | data[offset + 1] << 8:
        link = data[offset] | data[offset + 1] << 8
        following = link - 0x126D
        lines.append(data[offset + 6 : following - 1])  # after "A" and the "=" token
        offset = following
    return lines


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 6000
    rng = random.Random(20)
    constants = [constant(rng) for _ in range(count)]
    rows = []
    for start in range(0, count, CHUNK):
        chunk = constants[start : start + CHUNK]
        rows += zip(chunk, stored_bytes(chunk))
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "constants.txt"), "w") as table:
        table.write("# constant, then the bytes pcbasic stores for it (make_table.py)\n")
        for value, stored in rows:
            table.write(f"{value} {stored.hex()}\n")


if __name__ == "__main__":
    main()
