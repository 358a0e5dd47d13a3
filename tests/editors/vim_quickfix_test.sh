#!/usr/bin/env bash
# Vim's quickfix list, with Vim's own default error format, reads kirn's
# diagnostics and lands on the file and line each one names, an include
# file among them.
#
# usage: vim_quickfix_test.sh KIRN
set -u
# shellcheck source=SCRIPTDIR/../lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

[ $# -eq 1 ] || die 1 "usage: $0 KIRN"
kirn=$(realpath "$1")
require_command vim vim "cannot run the quickfix test"
make_scratch
cd "$scratch" || exit 1

write_dos MAIN.P 'x = 1' 'start: PRINT x' '' '+PARTS' 'GOTO start'
write_dos PARTS.INC 'PRINT 1' '' 'when x > 0' 'PRINT 2'
"$kirn" MAIN.P 2>errors.txt
check "kirn ends with an error" [ $? -eq 1 ]

# Each quickfix entry in turn: the buffer Vim jumped to and its line. The
# summary line names no line, and Vim keeps it as text, not as a place.
vim -es -u NONE -N -i NONE \
    -c 'cfile errors.txt' \
    -c 'let places = []' \
    -c 'for n in range(1, len(getqflist())) | if getqflist()[n - 1].valid | execute "cc" n | call add(places, expand("%") . ":" . line(".")) | endif | endfor' \
    -c 'call writefile(places, "places.txt")' \
    -c 'qa!' </dev/null >/dev/null 2>&1
check "Vim read every diagnostic and went to its place" \
    [ "$(cat places.txt)" = "$(printf 'MAIN.P:2\nPARTS.INC:3')" ]
summary
