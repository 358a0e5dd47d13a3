#!/usr/bin/env bash
# Benchmark of bas2p: imports a generated numbered program of 20,000 lines
# (seeded, so every run times the same program), then times kirn on the
# structured source it wrote, and prints both medians.
#
#   bench/import.sh
#
# Environment:
#   BUILD_DIR    build folder (default: build/ of this repository)
#   LINES        program lines (default 20000)
#   RUNS         timed runs per command (default 20)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$repo/build}
bin=$build/bin
lines=${LINES:-20000}
runs=${RUNS:-20}
for program in bas2p kirn; do
    [ -x "$bin/$program" ] || { echo "no $bin/$program: build first" >&2; exit 2; }
done
command -v hyperfine >/dev/null || { echo "hyperfine is not installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Lines numbered 3 apart (20,000 of them fit below 65530); about a third jump somewhere (GOTO, GOSUB,
# THEN, ON lists, RESTORE), the rest are assignments, prints and DATA,
# some with words run together as old listings have them.
python3 - "$lines" >"$work/BIG.BAS" <<'PYTHON'
import random
import sys

random.seed(20000)
count = int(sys.argv[1])
numbers = [3 * (i + 1) for i in range(count)]

def target():
    return random.choice(numbers)

def statement():
    kind = random.randrange(10)
    if kind == 0:
        return f"GOTO {target()}"
    if kind == 1:
        return f"GOSUB {target()}"
    if kind == 2:
        return f"IF X{random.randrange(9)}>{random.randrange(99)}THEN {target()} ELSE {target()}"
    if kind == 3:
        return f"ON K GOSUB {target()},{target()},{target()}"
    if kind == 4:
        return f"RESTORE {target()}:READ A$"
    if kind == 5:
        return f'PRINT "TOTAL";TOTAL;CHR$(65+{random.randrange(26)})'
    if kind == 6:
        return f"DATA {random.randrange(999)},WORD,\"QUOTED:TEXT\""
    if kind == 7:
        return f"FOR I=1TO {random.randrange(9) + 1}:S=S+I:NEXT I"
    if kind == 8:
        return "REM A COMMENT WITH GOTO 10 IN IT"
    return f"X{random.randrange(9)}=X{random.randrange(9)}*{random.randrange(99)}+1"

out = sys.stdout
for number in numbers:
    parts = [statement() for _ in range(random.randrange(1, 4))]
    if any(p.startswith(("DATA", "REM")) for p in parts):
        parts = [next(p for p in parts if p.startswith(("DATA", "REM")))]
    out.write(f"{number} {':'.join(parts)}\r\n")
PYTHON

cd "$work"
"$bin/bas2p" BIG.BAS -o BIG.P
"$bin/kirn" BIG.P -o BIG-NEW.BAS
hyperfine --style basic --runs "$runs" --warmup 3 --export-json times.json \
    "$bin/bas2p BIG.BAS -o BIG.P" "$bin/kirn BIG.P -o BIG-NEW.BAS" >/dev/null
python3 - times.json "$lines" <<'PYTHON'
import json
import sys

results = json.load(open(sys.argv[1]))["results"]
print(f"{int(sys.argv[2]):,} program lines (hyperfine medians):")
for name, result in zip(("bas2p", "kirn on its output"), results):
    print(f"  {name:20} {result['median'] * 1000:8.2f} ms")
PYTHON
