#!/usr/bin/env python3
"""Random numbered BASIC programs made of the reference forms an importer
must rewrite, each sure to end: every block begins with a step counter
that leaves for the end line once it passes its limit, so a jump back can
loop only so long.

The layout of a program:
  main blocks         lines below 5000, jumped to forward and back
  4990, 4999          another round perhaps; the main part never runs into
                      the subroutines
  5000-7999           subroutines: PRINT, GOSUB to a later one, RETURN or RETURN n
  8000                the error handler: prints ERL, RESUME NEXT or RESUME n
  9000                the end: prints the state and LAST_WORDS

usage: random_programs.py SEED [COUNT]   prints COUNT programs (default 1)
"""

import random
import sys

LAST_WORDS = b"END OF RUN\r\n"
END_LINE = 9000
HANDLER_LINE = 8000


class Program:
    def __init__(self, rng):
        self.rng = rng
        self.fuel = rng.randint(15, 60)
        self.blocks = []        # first line number of each main block
        self.subs = []          # first line number of each subroutine
        self.data = []          # (line, item count) of each DATA line
        self.handler = rng.random() < 0.6
        self.lines = []         # (number, text)

    # Keywords as old listings spell them: any letter case now and then,
    # GO TO for GOTO, no blank before THEN after a number (pcbasic reads a
    # keyword followed by letters or digits as a name, so none after).
    def kw(self, word):
        rng = self.rng
        if word == "GOTO" and rng.random() < 0.2:
            word = "GO TO"
        if word == "GOSUB" and rng.random() < 0.1:
            word = "GO SUB"
        if rng.random() < 0.1:
            word = word.lower()
        return word

    def sep(self):
        return self.rng.choice(["", " "])

    def condition(self):
        rng = self.rng
        variable = rng.choice("ABS")
        return f"{variable}{rng.choice(['>', '<', '=', '<>', '>=', '<='])}{rng.randint(0, 12)}"

    def then(self):
        """ THEN after a condition that ends in a number, at times run together."""
        return self.rng.choice([" ", ""]) + self.kw("THEN") + " "

    def block_target(self):
        return self.rng.choice(self.blocks)

    def jump(self):
        """One statement that jumps, to a main block or a subroutine."""
        rng = self.rng
        t = self.block_target
        kind = rng.randrange(12)
        if kind == 0:
            return f"{self.kw('GOTO')} {t()}"
        if kind == 1:
            return f"{self.kw('IF')} {self.condition()}{self.then()}{t()}"
        if kind == 2:
            return (f"{self.kw('IF')} {self.condition()}{self.then()}{t()}"
                    f"{self.sep()}{self.kw('ELSE')} {t()}")
        if kind == 3:
            return f"{self.kw('IF')} {self.condition()} {self.kw('GOTO')} {t()}"
        if kind == 4:
            # PRINT"YES" is the statement PRINT to the interpreter, and to kirn
            return (f"{self.kw('IF')} {self.condition()}{self.then()}PRINT{self.sep()}\"YES\""
                    f" {self.kw('ELSE')} {t()}")
        if kind == 5:
            count = rng.randint(2, 4)
            targets = ",".join(str(t()) for _ in range(count))
            # now and then an index outside the list, which falls through
            index = (f"(S MOD {count})+1" if rng.random() < 0.7
                     else f"S MOD {count + 2}")
            if rng.random() < 0.3:
                targets = targets.replace(",", rng.choice([", ", " ,", " , "]))
            return f"{self.kw('ON')} {index} {self.kw('GOTO')} {targets}"
        if kind in (6, 7) and self.subs:
            return f"{self.kw('GOSUB')} {rng.choice(self.subs)}"
        if kind == 9 and self.subs:
            return (f"{self.kw('IF')} {self.condition()}{self.then()}{self.kw('GOSUB')} "
                    f"{rng.choice(self.subs)} {self.kw('ELSE')} {t()}")
        if kind == 8 and self.subs:
            count = rng.randint(2, 3)
            targets = ",".join(str(rng.choice(self.subs)) for _ in range(count))
            return f"{self.kw('ON')} (A MOD {count})+1 {self.kw('GOSUB')} {targets}"
        return f"{self.kw('IF')} {self.condition()}{self.then()}{t()}"

    def read(self):
        """RESTORE to a DATA line or a line before one, and READ what is left."""
        rng = self.rng
        line, _ = rng.choice(self.data)
        candidates = [b for b in self.blocks if b <= line] + [line]
        target = rng.choice(candidates)
        available = sum(n for d, n in self.data if d >= target)
        count = rng.randint(1, min(3, available))
        names = ",".join(f"D({i})" for i in range(count))
        shown = ";".join(f"D({i})" for i in range(count))
        return f"{self.kw('RESTORE')} {target}:{self.kw('READ')} {names}:PRINT\"R\";{shown}"

    def state_change(self):
        rng = self.rng
        return rng.choice([
            f"A=A+{rng.randint(1, 5)}",
            f"B=(B*3+A) MOD {rng.randint(5, 19)}",
            f"A=(A+B) MOD {rng.randint(7, 23)}",
            f"PRINT \"B\";S;A;B",
            f"PRINT\"A=\";A",
            f"PRINT \"GOTO {rng.randint(1, 99) * 10}\";A",
            # numbers of every kind the tokenized form stores differently
            f"C=C/{rng.choice(['2', '4', '1.5', '2.5E+1'])}+{rng.choice(['.25', '1E-3', '&H1F', '&O17', '32767', '-40000', '1.5D-2'])}",
            "PRINT\"C\";C",
        ])

    def statement_line(self):
        rng = self.rng
        parts = [self.state_change() for _ in range(rng.randint(0, 2))]
        if self.data and rng.random() < 0.25:
            parts.append(self.read())
        if self.handler and rng.random() < 0.2:
            parts.append(f"ERROR {rng.randint(200, 240)}")
        if rng.random() < 0.8:
            parts.append(self.jump())
        if rng.random() < 0.3:
            parts.insert(0, self.state_change())
        line = ":".join(parts) or self.state_change()
        if rng.random() < 0.1:
            line += f" ' ON A GOTO {rng.randint(1, 9)}0"
        return line

    def comment(self):
        """A comment line, at times one that a jump leads to."""
        text = self.rng.choice(["REM STEP", "' BLOCK", "REM GOTO 10 |", "'|"])
        return text


def generate(rng):
    """One program, as a listing with CR LF line ends."""
    p = Program(rng)
    blocks = rng.randint(4, 12)
    number = rng.choice([10, 100, 1000])
    shape = []
    for _ in range(blocks):
        size = rng.randint(1, 3)
        p.blocks.append(number)
        shape.append([number + k for k in range(size)])
        number += size + rng.choice([0, 1, 5, 10, 50])
        if rng.random() < 0.3:
            p.data.append((number, rng.randint(1, 4)))
            number += rng.choice([1, 10])
    if number >= 4999:
        raise AssertionError("main blocks past line 4999")
    p.subs = [5000 + 100 * k for k in range(rng.randint(0, 4))]

    lines = [(1, f"DIM D(3):S=0:A={rng.randint(0, 9)}:B={rng.randint(0, 9)}:C=0")]
    if p.handler:
        lines.append((2, f"ON ERROR {p.kw('GOTO')} {HANDLER_LINE}"))
    for numbers in shape:
        first, rest = numbers[0], numbers[1:]
        fuel = f"S=S+1:{p.kw('IF')} S>{p.fuel}{p.then()}{END_LINE}"
        if rest and rng.random() < 0.2:
            # the block begins with a comment line, and jumps lead to it
            lines.append((first, p.comment()))
            first, rest = rest[0], rest[1:]
        lines.append((first, fuel))
        for n in rest:
            lines.append((n, "?A" if rng.random() < 0.05 else p.statement_line()))
    for line, count in p.data:
        items = ",".join(str(rng.randint(-50, 99)) for _ in range(count))
        lines.append((line, f"{p.kw('DATA')} {items}"))
    if rng.random() < 0.7:
        # back to the top for another round, until the step counter says no
        lines.append((4990, f"{p.kw('IF')} S<{p.fuel}{p.then()}{p.block_target()}"))
    lines.append((4999, f"{p.kw('GOTO')} {END_LINE}"))

    for index, sub in enumerate(p.subs):
        later = p.subs[index + 1:]
        body = [f"PRINT\"S{index}\";A"]
        if later and rng.random() < 0.5:
            body.append(f"{p.kw('GOSUB')} {rng.choice(later)}")
        body.append(p.state_change())
        lines.append((sub, ":".join(body)))
        if rng.random() < 0.25:
            lines.append((sub + 1, f"{p.kw('RETURN')} {p.block_target()}"))
        else:
            lines.append((sub + 1, p.kw("RETURN")))

    if p.handler:
        if rng.random() < 0.5:
            resume = p.kw("RESUME") + " " + p.kw("NEXT")
        else:
            resume = f"{p.kw('RESUME')} {p.block_target()}"
        lines.append((HANDLER_LINE, f"PRINT \"ERR\";ERR;\"ERROR AT LINE\";ERL:{resume}"))
    lines.append((END_LINE, "PRINT \"STATE\";S;A;B"))
    lines.append((END_LINE + 1, "PRINT \"END OF RUN\":END"))
    lines.sort()
    return "".join(f"{n} {text}\r\n" for n, text in lines)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.split("usage: ")[1])
    rng = random.Random(int(sys.argv[1]))
    for _ in range(int(sys.argv[2]) if len(sys.argv) == 3 else 1):
        sys.stdout.write(generate(rng).replace("\r\n", "\n") + "\n")


if __name__ == "__main__":
    main()
