#!/usr/bin/env bash
# Benchmark of the debugger's bridge: a generated program of 2,000 lines
# run under mkbas --run and under the bridge with no breakpoints, side by
# side, and the time the bridge takes to stop at a breakpoint and answer.
#
#   bench/debug.sh            2,000 lines, 4 rounds, 3 runs each
#   bench/debug.sh --small    200 lines, 1 round, 1 run: shows that it works
#
# Environment:
#   BUILD_DIR    build folder (default: build/ of this repository)
set -euo pipefail

size=(--lines 2000 --rounds 4 --runs 3)
for arg in "$@"; do
    case "$arg" in
        --small) size=(--lines 200 --rounds 1 --runs 1) ;;
        -h | --help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
        *) echo "unknown option: $arg (try --help)" >&2; exit 2 ;;
    esac
done

repo=$(cd "$(dirname "$0")/.." && pwd)
mkbas=${BUILD_DIR:-$repo/build}/bin/mkbas
[ -x "$mkbas" ] || { echo "no $mkbas: build first" >&2; exit 2; }
pcbasic=$(command -v pcbasic) || { echo "pcbasic is not installed" >&2; exit 2; }
# The bridge runs under the Python that pcbasic's launcher names.
read -r first_line <"$pcbasic"
read -ra python <<<"${first_line#\#!}"
exec "${python[@]}" "$repo/bench/debug_timing.py" "$mkbas" "${size[@]}"
