#!/usr/bin/env bash
# Runs per second of the whole-run fuzz targets, each alone on one core.
#
#   bench/fuzz_rate.sh [BUILD...]     default: build-fuzz of this repository
#
# Each BUILD is a folder that fuzz/run_fuzzers.sh built (its fuzz/ holds the
# targets); with several, their figures are printed side by side, so that a
# build from before a change can be measured in the same run. Two figures
# for each target and build:
#   fuzzing   RUNS runs (default 20,000) from the e2e cases' inputs as
#             seeds, seed 1, inputs of at most 8,192 bytes, as
#             fuzz/run_fuzzers.sh fuzzes; the inputs follow the coverage,
#             so two builds do not run quite the same ones
#   replay    the corpus that the last build's fuzzing grew, each input
#             run three times by every build: the same work everywhere
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
builds=("$@")
((${#builds[@]})) || builds=("$repo/build-fuzz")
for i in "${!builds[@]}"; do builds[i]=$(realpath "${builds[i]}"); done
runs=${RUNS:-20000}
targets=(kirn_input_fuzzer kirn_include_fuzzer wode_input_fuzzer wode_library_fuzzer
    chain_fuzzer whole_runs_on_disk_fuzzer)

work=$(mktemp -d "${TMPDIR:-/tmp}/fuzz-rate.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
mkdir -p "$work/kirn" "$work/wode"
seed() {  # seed PROGRAM: the e2e inputs of that program, one file each
    local n=0
    while IFS= read -r -d '' file; do
        n=$((n + 1))
        cp "$file" "$work/$1/$n"
    done < <(find "$repo/tests/e2e/$1" -path '*/in/*' -type f -print0)
}
seed kirn
seed wode

seeds_of() {
    case "$1" in
        kirn_*) echo "$work/kirn" ;;
        wode_*) echo "$work/wode" ;;
        *) echo "$work/kirn $work/wode" ;;
    esac
}
dictionary_of() {
    case "$1" in
        wode_*) echo "$repo/fuzz/wode.dict" ;;
        *) echo "$repo/fuzz/kirn.dict" ;;
    esac
}

printf '%-28s %-8s' target figure
for build in "${builds[@]}"; do printf ' %14s' "$(basename "$build")"; done
printf '\n'
rate() {  # rate COUNT START END
    python3 -c "print(f'{$1 / ($3 - $2):,.0f}/s')"
}
for target in "${targets[@]}"; do
    fuzzing=() replay=()
    for build in "${builds[@]}"; do
        program=$build/fuzz/$target
        if [ ! -x "$program" ]; then
            fuzzing+=(-)
            continue
        fi
        rm -rf "$work/corpus"
        mkdir "$work/corpus"
        start=$(date +%s.%N)
        # shellcheck disable=SC2046 # seeds_of gives one or two folders
        (cd "$work" && "$program" -seed=1 -runs="$runs" -max_len=8192 \
            -dict="$(dictionary_of "$target")" "$work/corpus" $(seeds_of "$target") \
            >"$work/log" 2>&1) || { cat "$work/log" >&2; exit 1; }
        fuzzing+=("$(rate "$runs" "$start" "$(date +%s.%N)")")
    done
    inputs=("$work"/corpus/*)
    for build in "${builds[@]}"; do
        program=$build/fuzz/$target
        [ -x "$program" ] || { replay+=(-); continue; }
        start=$(date +%s.%N)
        (cd "$work" && "$program" -runs=3 "${inputs[@]}" >"$work/log" 2>&1) ||
            { cat "$work/log" >&2; exit 1; }
        replay+=("$(rate "$((3 * ${#inputs[@]}))" "$start" "$(date +%s.%N)")")
    done
    printf '%-28s %-8s' "$target" fuzzing
    printf ' %14s' "${fuzzing[@]}"
    printf '\n%-28s %-8s' "" "replay"
    printf ' %14s' "${replay[@]}"
    printf '  (%d inputs)\n' "${#inputs[@]}"
done
echo "(runs per second, each target alone; start-up included)"
