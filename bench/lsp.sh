#!/usr/bin/env bash
# Benchmark of the language server's diagnostics against mkbas on the
# command line, for one structured source with 1,000, 10,000 and 32,000
# errors (jumps to labels that do not exist).
#
#   bench/lsp.sh            the three sizes, 5 runs each
#   bench/lsp.sh --small    1,000 and 10,000, one run each
#
# Each row: the median time from didOpen to the publishDiagnostics that
# answers it, the median time of `mkbas T.P` on the same file, and the
# ratio. The server's time should grow with the number of diagnostics as
# mkbas's does.
#
# Environment:
#   BUILD_DIR    build folder (default: build/ of this repository)
#   RUNS         runs per figure (default 5, 1 with --small)
#   BEFORE       another mkbas, timed once per size in a further column
set -euo pipefail

sizes=(1000 10000 32000)
runs=${RUNS:-5}
for arg in "$@"; do
    case "$arg" in
        --small) sizes=(1000 10000); runs=${RUNS:-1} ;;
        -h | --help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
        *) echo "unknown option: $arg (try --help)" >&2; exit 2 ;;
    esac
done

repo=$(cd "$(dirname "$0")/.." && pwd)
mkbas=${BUILD_DIR:-$repo/build}/bin/mkbas
[ -x "$mkbas" ] || { echo "no $mkbas: build first" >&2; exit 2; }
before=()
[ -n "${BEFORE:-}" ] && before=(--before "$BEFORE")
exec python3 "$repo/bench/lsp.py" "$mkbas" "$runs" "${sizes[@]}" "${before[@]}"
