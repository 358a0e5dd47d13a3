#!/usr/bin/env python3
"""Writes constants.txt: decimal constants as a BASIC program writes them,
each with the bytes that pcbasic stores for it in a tokenized file
(--convert=B). Run by hand, only to extend the table; the seeds keep the
constants the same, and the first 6000 are the table's first version.

usage: make_table.py [RANDOM_COUNT]
"""
import os
import random
import subprocess
import sys
import tempfile

CHUNK = 2000  # lines per program: the links of a file stay below 64 KB

# Where the forms end: single and double share the exponent byte, so their
# largest value is just under 2^127 and their smallest 2^-128.
LARGEST = "17014118346046923"  # 2^127 = 1.7014118346046923...E38
SMALLEST = "29387358770557188"  # 2^-128 = 2.9387358770557188...E-39


def seven_digits(rng):
    return str(rng.randint(1, 9999999))


def with_point(rng, digits):
    at = rng.randint(0, len(digits))
    return digits[:at] + "." + digits[at:]


def first_version(rng):
    """The kinds of the table's first 6000 rows."""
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


def random_digits(rng, length):
    return "".join(rng.choice("0123456789") for _ in range(length))


def exponent_text(rng, value):
    letter = rng.choice("EEEDed")
    sign = rng.choice(["", "+"]) if value >= 0 else "-"
    return f"{letter}{sign}{abs(value)}"


def any_length(rng):
    """Digits of any length from 1 to 20, a point anywhere or none, an
    exponent that keeps the value near the forms' range, and a suffix."""
    length = rng.randint(1, 20)
    digits = random_digits(rng, length)
    if rng.random() < 0.6:
        digits = with_point(rng, digits)
    if rng.random() < 0.5:
        magnitude = length - 1
        digits += exponent_text(rng, rng.randint(-40 - magnitude, 39 - magnitude))
        return digits
    return digits + rng.choice(["", "", "!", "#", "%"])


def trailing_zeros(rng):
    """Zeros after the point count for the form only before a digit."""
    digits = random_digits(rng, rng.randint(1, 8))
    zeros = "0" * rng.randint(1, 12)
    if rng.random() < 0.5:
        return with_point(rng, digits) + zeros
    return f"{digits}.{zeros}"


def near_the_limits(rng):
    """Values a few units from the largest and the smallest of the forms."""
    edge, power = rng.choice([(LARGEST, 38), (SMALLEST, -39)])
    kept = rng.randint(7, 17)
    value = int(edge[:kept]) + rng.randint(-3, 3)
    mantissa = str(value)
    point = f"{mantissa[0]}.{mantissa[1:]}"
    return point + rng.choice(["E", "D"]) + str(power)


def zero_digits(rng):
    """Zero with a point or an exponent: not an integer, so a float."""
    zeros = "0" * rng.randint(1, 4)
    if rng.random() < 0.3:
        return with_point(rng, zeros) + rng.choice(["", "!", "#"])
    return with_point(rng, zeros) + exponent_text(rng, rng.randint(-40, 40))


def long_integer(rng):
    """Integers past what fits in one: the 2^127 where the interpreter's
    conversion overflows whatever the exponent, and lengths around it."""
    around = 2**127 + rng.randint(-(10**6), 10**6)
    choice = rng.random()
    if choice < 0.4:
        digits = str(around)
    elif choice < 0.7:
        digits = str(rng.randint(32768, 10**rng.randint(5, 20)))
    else:
        digits = random_digits(rng, rng.randint(21, 45)).lstrip("0") or "1"
    if rng.random() < 0.5:
        digits += exponent_text(rng, rng.randint(-80, 0))
    return digits


def fixed_cases():
    """Forms named when this table was widened."""
    return [
        "303550E-7",
        "0E5",
        "0E-5",
        "0.E38",
        "1E38",
        "1E39",
        "1E-38",
        "1E-39",
        "2.938736E-39",
        "1.701412E38",
        "1.7014118346046923D38",
        "1.7014118346046924D38",
        "2.938735877055719D-39",
        str(2**127 - 1),
        str(2**127),
        str(2**127 - 1) + "E-100",
        str(2**127) + "E-100",
        "1E3#",
        "1.5D3!",
        "1E3%",
        "1.5%",
        "40000%",
        "12345678!",
        "1.0000000",
        "12345678E2",
    ]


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


def all_constants(random_count):
    first = random.Random(20)
    constants = [first_version(first) for _ in range(6000)]
    constants += fixed_cases()
    rng = random.Random(2027)
    kinds = [
        (any_length, 0.7),
        (trailing_zeros, 0.08),
        (near_the_limits, 0.1),
        (zero_digits, 0.04),
        (long_integer, 0.08),
    ]
    makers, weights = zip(*kinds)
    for _ in range(random_count):
        constants.append(rng.choices(makers, weights)[0](rng))
    return constants


def main():
    random_count = int(sys.argv[1]) if len(sys.argv) > 1 else 18000
    constants = all_constants(random_count)
    rows = []
    for start in range(0, len(constants), CHUNK):
        chunk = constants[start : start + CHUNK]
        rows += zip(chunk, stored_bytes(chunk))
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "constants.txt"), "w") as table:
        table.write("# constant, then the bytes pcbasic stores for it (make_table.py)\n")
        for value, stored in rows:
            table.write(f"{value} {stored.hex()}\n")


if __name__ == "__main__":
    main()
