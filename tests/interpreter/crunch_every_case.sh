#!/usr/bin/env bash
# Every source among the test cases (the inputs of end-to-end cases, the
# verifier's cases) that translates, run on pcbasic plain
# and crunched (kirn --crunch) with no keyboard input: both runs print the
# same. A program that does not end within a few seconds without crunching
# (one that waits for input, or loops) is skipped. The number of the line
# that an interpreter's message names ("... in 7") is left out of the
# comparison: mkbas --run's tests check where such an error maps to.
#
# usage: crunch_every_case.sh KIRN WODE FOLDER...
set -u
# shellcheck source=SCRIPTDIR/../lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

[ $# -ge 3 ] || die 1 "usage: $0 KIRN WODE FOLDER..."
kirn=$(realpath "$1")
wode=$(realpath "$2")
shift 2
require_command pcbasic python3-pcbasic "cannot run the programs"

make_scratch

# printed FOLDER NAME SECONDS: what NAME.BAS prints there, its line numbers
# left out; fails when it does not end in time. The keyboard is an empty
# standard input: with --input=/dev/null pcbasic may quit at the end of
# that input before the program has printed anything, as it did on a
# loaded machine.
printed() {
    (cd "$1" && timeout "$3" pcbasic -q -n --run="$2.BAS" -o="$2.OUT" \
        </dev/null >/dev/null 2>&1) || return 1
    sed -e 's/\r$//' -e 's/ in [0-9][0-9]*/ in N/' "$1/$2.OUT"
}

# check SOURCE WORK: translates and runs one source in the folder WORK;
# the last line it prints is its result: ran, skipped, failed or nothing.
check() {
    local source=$1 work=$2 name plain crunched
    mkdir "$work"
    cp -R "$(dirname "$source")"/. "$work"
    name=$(basename "$source" .dos)
    if [ "$name" != "$(basename "$source")" ]; then
        sed 's/$/\r/' "$source" >"$work/$name"
    fi
    if [ "${name%.M}" != "$name" ]; then
        (cd "$work" && "$wode" "$name" -o "${name%.M}.P" >/dev/null 2>&1) || return
        name=${name%.M}.P
    fi
    (cd "$work" && "$kirn" -w "$name" -o PLAIN.BAS >/dev/null 2>&1) || return
    if ! (cd "$work" && "$kirn" -w --crunch "$name" -o CRUNCHED.BAS 2>&1); then
        echo "FAIL $source: kirn --crunch failed where kirn did not"
        echo failed
        return
    fi
    if ! plain=$(printed "$work" PLAIN 3); then
        echo skipped
        return
    fi
    # It ended once, so only a loaded machine keeps it from ending now.
    if ! crunched=$(printed "$work" CRUNCHED 60) || [ "$plain" != "$crunched" ]; then
        echo "FAIL $source: the crunched program prints otherwise"
        diff <(printf '%s\n' "$plain") <(printf '%s\n' "${crunched:-}")
        echo failed
        return
    fi
    echo ran
}

# Three at a time: most of the time goes to starting the interpreter.
count=0
while IFS= read -r source; do
    count=$((count + 1))
    while [ "$(jobs -rp | wc -l)" -ge 3 ]; do
        wait -n
    done
    check "$source" "$scratch/$count" >"$scratch/$count.log" &
done < <(find "$@" \( -name '*.P' -o -name '*.P.dos' -o -name '*.M' -o -name '*.M.dos' \) \
    \( -path '*/in/*' -o -path '*/cases/*' \) | sort)
wait

ran=0
skipped=0
for log in "$scratch"/*.log; do
    case $(tail -n 1 "$log") in
        ran) ran=$((ran + 1)) ;;
        skipped) skipped=$((skipped + 1)) ;;
        failed)
            failed=$((failed + 1))
            head -n -1 "$log"
            ;;
    esac
done
echo "$ran ran, $failed failed, $skipped did not end in time"
[ "$failed" -eq 0 ] && [ "$ran" -gt 0 ]
