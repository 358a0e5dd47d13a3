#!/usr/bin/env bash
# Renders each manual page given and fails on any warning or error of the
# formatter, and on a page that lacks one of the sections a reader looks for.
#
# usage: render_test.sh PAGE...
set -u
# shellcheck source=SCRIPTDIR/../lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

[ $# -gt 0 ] || die 2 "usage: $0 PAGE..."
require_command groff groff-base

for page in "$@"; do
    warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$page" 2>&1)
    if [ -n "$warnings" ]; then
        fail "$page: the formatter warns"
        printf '%s\n' "$warnings"
        continue
    fi
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 groff -man -Tutf8 -P-cbou "$page" 2>&1)
    missing=
    for section in NAME SYNOPSIS DESCRIPTION FILES "EXIT STATUS" DIAGNOSTICS EXAMPLES; do
        grep -qx "$section" <<<"$text" || missing="$missing [$section]"
    done
    if [ -n "$missing" ]; then
        fail "$page: no section$missing"
        continue
    fi
    echo "ok   $page"
    pass
done
summary
