#!/usr/bin/env bash
# Benchmark of mkbas against the two programs it chains, run alone.
#
#   bench/chain.sh            the examples and a generated program of 32,000 lines
#   bench/chain.sh --small    the examples only, a few runs
#
# For each macro program, in one hyperfine run on the same files: mkbas on
# the macro source (wode and kirn in one process, the structured source in
# memory, the composed map written), and wode then kirn as separate
# commands (wode writing the structured source to disk, kirn reading it).
# It prints the medians and mkbas's time against the sum of the two. The
# structured examples compare mkbas with kirn alone.
#
# Environment:
#   BUILD_DIR    build folder (default: build/ of this repository)
#   RUNS         timed runs per command (default 30, 5 with --small)
set -euo pipefail

size=full
for arg in "$@"; do
    case "$arg" in
        --small) size=small ;;
        -h | --help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
        *) echo "unknown option: $arg (try --help)" >&2; exit 2 ;;
    esac
done

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$repo/build}
bin=$build/bin
for program in mkbas kirn wode; do
    [ -x "$bin/$program" ] || { echo "no $bin/$program: build first" >&2; exit 2; }
done
command -v hyperfine >/dev/null || { echo "hyperfine is not installed" >&2; exit 2; }
if [ "$size" = small ]; then runs=${RUNS:-5}; else runs=${RUNS:-30}; fi

work=$(mktemp -d "${TMPDIR:-/tmp}/chain-bench.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
cp -R "$repo/examples/." "$work/examples"
programs=("$work"/examples/*/)
if [ "$size" = full ]; then
    # A large structured program, where the map mkbas writes weighs most.
    mkdir -p "$work/large"
    python3 "$repo/bench/generate.py" kirn "$work/large" --lines 32000 --labels 500 --stem MAIN >/dev/null
    programs+=("$work/large/")
fi

# median COMMAND_INDEX: the median of one command of the last export, in ms.
median() {
    python3 -c 'import json,sys; print("%.2f" % (json.load(open(sys.argv[1]))["results"][int(sys.argv[2])]["median"] * 1000))' \
        "$work/times.json" "$1"
}

printf '\n%-18s %10s %10s %10s %10s %7s\n' program mkbas wode kirn 'wode+kirn' ratio
for folder in "${programs[@]}"; do
    name=$(basename "$folder")
    cd "$folder"
    if [ -f MAIN.M ]; then
        "$bin/mkbas" MAIN.M >/dev/null
        "$bin/wode" -o MAIN.P MAIN.M
        hyperfine -N --style none --warmup 2 --runs "$runs" --export-json "$work/times.json" \
            "$bin/mkbas MAIN.M" "$bin/wode -o MAIN.P MAIN.M" "$bin/kirn -o MAIN.BAS MAIN.P" \
            >/dev/null 2>&1
        rm -f MAIN.P
        mkbas=$(median 0) wode=$(median 1) kirn=$(median 2)
        sum=$(python3 -c "print('%.2f' % ($wode + $kirn))")
        printf '%-18s %10s %10s %10s %10s %7s\n' "$name" "$mkbas" "$wode" "$kirn" "$sum" \
            "$(python3 -c "print('%.2f' % ($mkbas / $sum))")"
    else
        "$bin/mkbas" MAIN.P >/dev/null
        hyperfine -N --style none --warmup 2 --runs "$runs" --export-json "$work/times.json" \
            "$bin/mkbas MAIN.P" "$bin/kirn -o MAIN.BAS MAIN.P" >/dev/null 2>&1
        mkbas=$(median 0) kirn=$(median 1)
        printf '%-18s %10s %10s %10s %10s %7s\n' "$name" "$mkbas" - "$kirn" "$kirn" \
            "$(python3 -c "print('%.2f' % ($mkbas / $kirn))")"
    fi
done
echo "(medians in ms; ratio: mkbas against the programs it runs, alone)"
