#!/usr/bin/env bash
# Renders each manual page given and fails on any warning or error of the
# formatter, and on a page that lacks one of the sections a reader looks for.
#
# usage: render_test.sh PAGE...
set -u

if [ $# -eq 0 ]; then
    echo "usage: $0 PAGE..." >&2
    exit 2
fi
if ! command -v groff >/dev/null 2>&1; then
    echo "groff is not installed (Debian package groff-base)" >&2
    exit 1
fi

passed=0
failed=0
for page in "$@"; do
    warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$page" 2>&1)
    if [ -n "$warnings" ]; then
        echo "FAIL $page: the formatter warns"
        printf '%s\n' "$warnings"
        failed=$((failed + 1))
        continue
    fi
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 groff -man -Tutf8 -P-cbou "$page" 2>&1)
    missing=
    for section in NAME SYNOPSIS DESCRIPTION FILES "EXIT STATUS" DIAGNOSTICS EXAMPLES; do
        grep -qx "$section" <<<"$text" || missing="$missing [$section]"
    done
    if [ -n "$missing" ]; then
        echo "FAIL $page: no section$missing"
        failed=$((failed + 1))
        continue
    fi
    echo "ok   $page"
    passed=$((passed + 1))
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
