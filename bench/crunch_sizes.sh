#!/usr/bin/env bash
# What --crunch saves on each example: the BASIC file's bytes and lines,
# and the free memory the interpreter reports (FRE(0)) with the program
# loaded, plain and crunched, as a Markdown table.
#
#   bench/crunch_sizes.sh [EXAMPLES_DIR]   (default: examples/ of this repository)
#
# Environment: KIRN, WODE (default: built into BUILD_DIR, default build/).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
examples=$(realpath "${1:-$repo/examples}")
build=${BUILD_DIR:-$repo/build}
kirn=$(realpath "${KIRN:-$build/translator/kirn}")
wode=$(realpath "${WODE:-$build/preprocessor/wode}")
command -v pcbasic >/dev/null || {
    echo "pcbasic is not installed (Debian package python3-pcbasic)" >&2
    exit 1
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# free_memory FILE: FRE(0) with the program loaded, before it runs.
free_memory() {
    (cd "$(dirname "$1")" && timeout 60 pcbasic -q -n --load="$(basename "$1")" \
        -e="PRINT FRE(0):SYSTEM" -o=STDOUT:) | tr -dc '0-9'
}

# sizes FILE: its bytes, lines and free memory, as table cells.
sizes() {
    printf '%s | %s | %s' "$(wc -c <"$1")" "$(tr -d '\032' <"$1" | wc -l)" "$(free_memory "$1")"
}

echo "| example | bytes | lines | FRE(0) | crunched bytes | lines | FRE(0) |"
echo "|---|---:|---:|---:|---:|---:|---:|"
for folder in "$examples"/*/; do
    [ -f "$folder/MAIN.P" ] || [ -f "$folder/MAIN.M" ] || continue
    name=$(basename "$folder")
    work="$scratch/$name"
    cp -R "$folder" "$work"
    (
        cd "$work"
        [ ! -f MAIN.M ] || "$wode" MAIN.M
        "$kirn" MAIN.P -o PLAIN.BAS
        "$kirn" --crunch MAIN.P -o CRUNCHED.BAS
    )
    echo "| $name | $(sizes "$work/PLAIN.BAS") | $(sizes "$work/CRUNCHED.BAS") |"
done
