#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in build-fuzz) and runs each for a
# bounded time, seeded from the end-to-end cases and the examples. Fails on
# any crash, leak, hang, memory blow-up or sanitizer report; the input that
# caused it is kept in build-fuzz/artifacts for a replay:
#   build-fuzz/fuzz/TARGET build-fuzz/artifacts/TARGET-crash-...
#
# usage: fuzz/run_fuzzers.sh [TARGET...]     (default: every target)
#   FUZZ_SECONDS  time per target in seconds (default 60)
#   FUZZ_JOBS     targets fuzzed at the same time (default: processors)
#   FUZZ_BUILD    build folder (default build-fuzz)
#   FUZZ_CORPUS   folder that keeps each target's corpus between runs
#                 (default: a scratch folder, removed at the end)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-$(nproc)}
# libFuzzer reads a time of 0, or one it cannot parse, as "no limit".
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "FUZZ_SECONDS must be a positive number" >&2; exit 1; }
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "FUZZ_JOBS must be a positive number" >&2; exit 1; }
all_targets=(source_text_reader_fuzzer word_scanner_fuzzer kirn_input_fuzzer
    kirn_include_fuzzer wode_input_fuzzer wode_library_fuzzer whole_runs_on_disk_fuzzer chain_fuzzer
    source_map_reader_fuzzer tokenized_program_fuzzer listing_reader_fuzzer line_tokenizer_fuzzer)
targets=("$@")
((${#targets[@]})) || targets=("${all_targets[@]}")

build=${FUZZ_BUILD:-$root/build-fuzz}
# Warnings fail this build as they fail the g++ builds of the test run.
CC=clang CXX=clang++ cmake -S . -B "$build" -DBUILD_FUZZERS=ON -DBUILD_TESTING=OFF -DWERROR=ON >/dev/null
cmake --build "$build" --target fuzzers -j"$(nproc)" >/dev/null

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
artifacts=$build/artifacts
mkdir -p "$artifacts"

# --- seed corpora -----------------------------------------------------------

# A case file ending in .dos stands for its text with CR LF line ends and a
# byte 26 after it, the form in which the programs write; seeds take that form.
add_seed() {  # add_seed FOLDER FILE
    local name
    name=$(basename "$(dirname "$(dirname "$2")")")-$(basename "$2")
    if [[ $2 == *.dos ]]; then
        { sed 's/$/\r/' "$2"; printf '\032'; } >"$1/$name"
    else
        cp "$2" "$1/$name"
    fi
}

seeds=$scratch/seeds
mkdir -p "$seeds"/{kirn,wode,lines,include,library}
while IFS= read -r -d '' file; do
    add_seed "$seeds/kirn" "$file"
done < <(find tests/e2e/kirn -path '*/in/*' -type f -print0)
while IFS= read -r -d '' file; do
    add_seed "$seeds/wode" "$file"
done < <(find tests/e2e/wode -path '*/in/*' -type f -print0)
for file in examples/*/*.P examples/*/*.INC; do
    [ -f "$file" ] && cp "$file" "$seeds/kirn/example-$(basename "$(dirname "$file")")-$(basename "$file")"
done
for file in examples/*/*.M examples/*/*.ML; do
    [ -f "$file" ] && cp "$file" "$seeds/wode/example-$(basename "$(dirname "$file")")-$(basename "$file")"
done

# The include and library targets read the text after a byte 26 as the rest
# of the main file: an example's include or library file, byte 26, its main
# file (with the library line naming the target's own library).
for example in examples/*/; do
    name=$(basename "$example")
    for file in "$example"*.INC; do
        [ -f "$file" ] && { cat "$file"; printf '\032'; cat "$example/MAIN.P"; } \
            >"$seeds/include/$name-$(basename "$file")"
    done
    for file in "$example"*.ML; do
        [ -f "$file" ] && { cat "$file"; printf '\032'; sed -E 's/^(library[[:space:]]+)[^[:space:]]+/\1LIB/I' "$example/MAIN.M"; } \
            >"$seeds/library/$name-$(basename "$file")"
    done
done
cp "$seeds"/kirn/* "$seeds/include/"
cp "$seeds"/wode/* "$seeds/library/"

# The map reader starts from maps as the programs write them.
mkdir -p "$seeds/maps"
printf '%s\n' '{"format":"line-map","output":"MAIN.BAS","program":"mkbas","version":1}' \
    '{"from":[{"file":"MAIN.M","line":4}],"line":1}' \
    '{"from":[{"calls":[{"file":"MAIN.M","line":3,"macro":"hello"}],"file":"LIB.ML","line":2},{"file":"A.INC","line":5}],"line":2}' \
    >"$seeds/maps/joined-and-expanded"
printf '%s\n' '{"format":"line-map","output":"-","program":"kirn","version":1}' >"$seeds/maps/empty"

# The tokenized reader starts from a file the interpreter tokenized, where
# it is there to make one, and an empty program.
mkdir -p "$seeds/tokenized"
if command -v pcbasic >/dev/null; then
    printf '10 PRINT "HI": GOTO 30\r\n20 IF X>0 THEN 10 ELSE 30\r\n30 DATA 1,2: END\r\n' >"$scratch/seed.bas"
    (cd "$scratch" && timeout 20 pcbasic seed.bas "$seeds/tokenized/seed.bas" --convert=B >/dev/null 2>&1) || true
fi
printf '\377' >"$seeds/tokenized/empty"
mkdir -p "$seeds/listings"
cp "$scratch/seed.bas" "$seeds/listings/" 2>/dev/null ||
    printf '10 PRINT "HI"\r\n20 GOTO 10\r\n' >"$seeds/listings/seed.bas"
for listing in tests/importer/e2e/programs/*.BAS; do
    [ -f "$listing" ] && cp "$listing" "$seeds/listings/"
done

# The word scanner takes one line: every line of every kirn source.
# shellcheck disable=SC2016 # the $0 is awk's
find "$seeds/kirn" -type f -print0 | xargs -0 awk -v folder="$seeds/lines" '
    { sub(/\r$/, ""); sub(/\032.*/, ""); file = folder "/line" ++count; printf "%s", $0 > file; close(file) }'

seed_folder() {
    case $1 in
        source_text_reader_fuzzer) echo "$seeds/kirn $seeds/wode" ;;
        word_scanner_fuzzer | line_tokenizer_fuzzer) echo "$seeds/lines" ;;
        kirn_input_fuzzer) echo "$seeds/kirn" ;;
        kirn_include_fuzzer) echo "$seeds/include" ;;
        wode_input_fuzzer) echo "$seeds/wode" ;;
        wode_library_fuzzer) echo "$seeds/library" ;;
        whole_runs_on_disk_fuzzer) echo "$seeds/include $seeds/library" ;;
        chain_fuzzer) echo "$seeds/include $seeds/library" ;;
        source_map_reader_fuzzer) echo "$seeds/maps" ;;
        tokenized_program_fuzzer) echo "$seeds/tokenized" ;;
        listing_reader_fuzzer) echo "$seeds/listings" ;;
        *) echo "unknown fuzz target: $1" >&2; return 1 ;;
    esac
}

dictionary() {
    case $1 in
        kirn_* | word_scanner_* | whole_runs_* | line_tokenizer_*) echo "-dict=$root/fuzz/kirn.dict" ;;
        wode_*) echo "-dict=$root/fuzz/wode.dict" ;;
    esac
}

# --- fuzzing ----------------------------------------------------------------

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The whole-program targets make their run folders under here.
export TMPDIR=$scratch

fuzz_one() {  # fuzz_one TARGET: runs it; log and exit status in the scratch folder
    local target=$1 corpus status=0
    corpus=${FUZZ_CORPUS:+$FUZZ_CORPUS/$target}
    corpus=${corpus:-$scratch/corpus/$target}
    mkdir -p "$corpus"
    # shellcheck disable=SC2046  # the seed folders are separate arguments
    # A fixed seed by default, so that a test run repeats the same search:
    # CI must not pass or fail by chance. FUZZ_SEED=0 lets libFuzzer choose.
    "$build/fuzz/$target" -seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=8192 -print_final_stats=1 -artifact_prefix="$artifacts/$target-" \
        $(dictionary "$target") "$corpus" $(seed_folder "$target") \
        >"$scratch/$target.log" 2>&1 || status=$?
    echo "$status" >"$scratch/$target.status"
}

for target in "${targets[@]}"; do
    seed_folder "$target" >/dev/null
    [ -x "$build/fuzz/$target" ] || { echo "fuzz target not built: $target" >&2; exit 1; }
done

echo "fuzzing ${#targets[@]} target(s) for ${seconds} s each, ${jobs} at a time"
running=0
for target in "${targets[@]}"; do
    if ((running >= jobs)); then
        wait -n
        running=$((running - 1))
    fi
    fuzz_one "$target" &
    running=$((running + 1))
done
wait

failed=0
for target in "${targets[@]}"; do
    if [ "$(cat "$scratch/$target.status" 2>/dev/null)" = 0 ]; then
        # The last status line: executions, coverage, features, corpus.
        echo "ok   $target: $(grep -E '^#[0-9]+' "$scratch/$target.log" | tail -1)"
    else
        failed=$((failed + 1))
        echo "FAIL $target; its log ends:"
        tail -60 "$scratch/$target.log" | sed 's/^/    /'
    fi
done
if ((failed)); then
    echo "$failed fuzz target(s) failed; inputs kept in $artifacts"
    exit 1
fi
