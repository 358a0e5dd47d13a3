#!/usr/bin/env bash
# Translates every example program and runs the numbered BASIC on a real
# interpreter, comparing what it prints with the example's expected.txt.
#
# usage: run_examples.sh [--crunch] EXAMPLES_DIR KIRN [WODE]
#
# With --crunch the program that runs is kirn --crunch's release build,
# which must print the same.
#
# Each subfolder of EXAMPLES_DIR is one example: MAIN.P (or MAIN.M, which
# wode turns into MAIN.P first), any include or library files, and
# expected.txt. Exits 0 only when at least one example ran and none failed.
set -u
# shellcheck source=SCRIPTDIR/../lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

crunch=false
if [ "${1:-}" = --crunch ]; then
    crunch=true
    shift
fi
[ $# -ge 2 ] || die 1 "usage: $0 [--crunch] EXAMPLES_DIR KIRN [WODE]"
examples=$1
kirn=$2
wode=${3:-}

require_command pcbasic python3-pcbasic "cannot run the examples"
[ -x "$kirn" ] || die 1 "kirn not found or not executable: $kirn"

make_scratch

ran=0
skipped=0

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
            fail "$name: wode did not finish cleanly"
            printf '%s\n' "$wode_console"
            continue
        fi
    fi

    kirn_console=$(cd "$work" && printf 'MAIN\n\n' | "$kirn" 2>&1)
    if [ "$(printf '%s\n' "$kirn_console" | tail -n 1)" != "<MAIN.BAS> DONE!" ]; then
        fail "$name: kirn did not end with <MAIN.BAS> DONE!"
        printf '%s\n' "$kirn_console"
        continue
    fi

    # A clean program warns of nothing: under -Werror both programs pass.
    if ! werror_errors=$(cd "$work" && {
        [ ! -f MAIN.M ] || "$wode" -Werror MAIN.M -o - >/dev/null
    } 2>&1 && "$kirn" -Werror MAIN.P -o WERROR.BAS 2>&1); then
        fail "$name: a warning under -Werror"
        printf '%s\n' "$werror_errors"
        continue
    fi

    if $crunch && ! crunch_errors=$(cd "$work" && "$kirn" --crunch MAIN.P 2>&1); then
        fail "$name: kirn --crunch failed"
        printf '%s\n' "$crunch_errors"
        continue
    fi

    ran=$((ran + 1))
    if ! run_on_pcbasic "$work"; then
        fail "$name: pcbasic failed or timed out"
        cat "$work/pcbasic.log"
        continue
    fi
    if [ ! -f "$work/OUT.TXT" ]; then
        fail "$name: pcbasic wrote no OUT.TXT"
        continue
    fi
    printed_text "$work/OUT.TXT" >"$work/printed.txt"
    if ! diff -u "$folder/expected.txt" "$work/printed.txt" >"$work/diff.txt"; then
        fail "$name: printed output differs from expected.txt"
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
