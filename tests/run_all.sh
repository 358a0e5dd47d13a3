#!/usr/bin/env bash
# Builds the tool chain and runs the whole test suite: once as built for
# users, once under AddressSanitizer and UndefinedBehaviorSanitizer, then
# every fuzz target for a bounded time, and last the benchmark at a small
# size, only to show that it still works (its figures are not judged). Each stage runs even when an earlier
# one failed, and the script fails when any stage did.
#   FUZZ_SECONDS  time per fuzz target in seconds (default 60; 0 skips fuzzing)
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
jobs=$(nproc)

# A compiler warning fails the build, here as in the fuzz build.
plain_tests() {
    cmake -S . -B build -DWERROR=ON &&
        cmake --build build -j"$jobs" &&
        ctest --test-dir build --output-on-failure -j"$jobs"
}

# A sanitizer report ends the program with status 86, which no test expects,
# so a report inside kirn or wode fails its end-to-end case as well.
sanitized_tests() {
    cmake -S . -B build-sanitize -DSANITIZE=ON -DWERROR=ON &&
        cmake --build build-sanitize -j"$jobs" &&
        ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:exitcode=86 \
            UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=86 \
            ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
}

fuzzing() {
    [ "${FUZZ_SECONDS:-60}" = 0 ] || fuzz/run_fuzzers.sh
}

benchmark_still_works() {
    KIRN=build/translator/kirn WODE=build/preprocessor/wode bench/run.sh --small >/dev/null
    bench/chain.sh --small >/dev/null
    LINES=2000 RUNS=3 bench/import.sh >/dev/null
    bench/lsp.sh --small >/dev/null
    bench/lsp_typing.py --lines 2000 --errors 50 --runs 1 >/dev/null
    bench/debug.sh --small >/dev/null
}

failed=()
plain_tests || failed+=("tests")
sanitized_tests || failed+=("tests under sanitizers")
fuzzing || failed+=("fuzzing")
benchmark_still_works || failed+=("benchmark")
if ((${#failed[@]})); then
    printf 'FAILED: %s\n' "${failed[@]}"
    exit 1
fi
echo "all tests passed"
