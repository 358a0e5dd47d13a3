#!/usr/bin/env bash
# Translates every example program and runs the numbered BASIC on a real
# interpreter, comparing what it prints with the example's expected.txt.
#
# usage: run_examples.sh EXAMPLES_DIR KIRN [WODE]
#
# Each subfolder of EXAMPLES_DIR is one example: MAIN.P (or MAIN.M, which
# wode turns into MAIN.P first), any include or library files, and
# expected.txt. Exits 0 only when at least one example ran and none failed.
set -u

if [ $# -lt 2 ]; then
    echo "usage: $0 EXAMPLES_DIR KIRN [WODE]" >&2
    exit 1
fi
examples=$1
kirn=$2
wode=${3:-}

if ! command -v pcbasic >/dev/null 2>&1; then
    echo "pcbasic is not installed (Debian package python3-pcbasic); cannot run the examples" >&2
    exit 1
fi
if [ ! -x "$kirn" ]; then
    echo "kirn not found or not executable: $kirn" >&2
    exit 1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

ran=0
failed=0
skipped=0

fail() {
    echo "FAIL $1: $2"
    failed=$((failed + 1))
}

for folder in "$examples"/*/; do
    [ -d "$folder" ] || continue
    name=$(basename "$folder")
    if [ ! -f "$folder/expected.txt" ]; then
        echo "SKIP $name: no expected.txt"
        skipped=$((skipped + 1))
        continue
    fi
    work="$scratch/$name"
    cp -R "$folder" "$work"

    if [ -f "$work/MAIN.M" ]; then
        if [ -z "$wode" ]; then
            echo "SKIP $name: it needs wode, and no wode path was given"
            skipped=$((skipped + 1))
            continue
        fi
        if ! wode_console=$(cd "$work" && printf 'MAIN\n\n' | "$wode" 2>&1); then
            fail "$name" "wode did not finish cleanly"
            printf '%s\n' "$wode_console"
            continue
        fi
    fi

    kirn_console=$(cd "$work" && printf 'MAIN\n\n' | "$kirn" 2>&1)
    if [ "$(printf '%s\n' "$kirn_console" | tail -n 1)" != "<MAIN.BAS> DONE!" ]; then
        fail "$name" "kirn did not end with <MAIN.BAS> DONE!"
        printf '%s\n' "$kirn_console"
        continue
    fi

    ran=$((ran + 1))
    if ! (cd "$work" && timeout 60 pcbasic -q -n --run=MAIN.BAS -o=OUT.TXT >pcbasic.log 2>&1); then
        fail "$name" "pcbasic failed or timed out"
        cat "$work/pcbasic.log"
        continue
    fi
    if [ ! -f "$work/OUT.TXT" ]; then
        fail "$name" "pcbasic wrote no OUT.TXT"
        continue
    fi
    sed 's/\r$//' "$work/OUT.TXT" >"$work/printed.txt"
    if ! diff -u "$folder/expected.txt" "$work/printed.txt" >"$work/diff.txt"; then
        fail "$name" "printed output differs from expected.txt"
        cat "$work/diff.txt"
        continue
    fi
    echo "ok   $name"
done

echo "$ran ran, $failed failed, $skipped skipped"
if [ "$failed" -gt 0 ]; then
    exit 1
fi
if [ "$ran" -eq 0 ]; then
    echo "no example ran" >&2
    exit 1
fi
exit 0
