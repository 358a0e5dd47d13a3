#!/usr/bin/env bash
# :make with the package's compiler plugin runs mkbas on the current file
# and fills the quickfix list: errors, warnings and notes at their file and
# line (an include file and a macro call among them, in a folder whose
# name holds a blank), and with :make --run the runtime error at the line
# written, from a stand-in interpreter that fails as pcbasic reports it.
#
# usage: vim_make_test.sh VIM_PACKAGE MKBAS
set -u
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=SCRIPTDIR/../lib.sh
. "$here/../lib.sh"
# shellcheck source=SCRIPTDIR/vim_package.sh
. "$here/vim_package.sh"

[ $# -eq 2 ] || die 2 "usage: $0 VIM_PACKAGE MKBAS"
require_command vim vim "cannot test the Vim files"
mkbas=$(realpath "$2")
make_scratch
load_package "$1" "$scratch"
cd "$scratch" || exit 2

mkdir "my prog"
write_dos "my prog/MAIN.P" 'prog' 'start: PRINT 1' '+PARTS' 'pend'
write_dos "my prog/PARTS.INC" 'PRINT 2' 'when x > 0' 'PRINT 3'
# shellcheck disable=SC2016 # macro calls start with a $, not a variable
write_dos "my prog/BAD.M" 'macro open' 'when x > 0' 'endm' 'prog' '$open' 'pend'
# shellcheck disable=SC2016 # macro calls start with a $, not a variable
write_dos "my prog/RUN.M" 'macro divide' 'PRINT 1/[1]' 'endm' 'prog' 'PRINT 1' '$divide 0' 'pend'
printf '#!/bin/sh\necho "Division by zero in 2"\n' >interpreter
chmod +x interpreter

# make_places FILE [MAKE-ARGUMENTS]: edits FILE, runs :make, and prints
# each valid entry of the quickfix list as FILE:LINE:TYPE:TEXT.
make_places() {
    local file=$1
    shift
    rm -f places.txt
    vim_with_package --cmd "let g:mkbas_program = '$mkbas'" \
        -c "edit $(printf '%q' "$file")" -c "silent make! $*" \
        -c 'call writefile(map(filter(getqflist(), "v:val.valid"), "bufname(v:val.bufnr) . \":\" . v:val.lnum . \":\" . v:val.type . \":\" . v:val.text"), "places.txt")' \
        -c 'qa!' >/dev/null 2>&1
    cat places.txt 2>/dev/null
}

same_places() {
    [ "$1" = "$2" ] || {
        printf 'expected:\n%s\ngot:\n%s\n' "$2" "$1"
        false
    }
}

check "a warning in the source, an error in its include file" same_places \
    "$(make_places "my prog/MAIN.P")" \
    "my prog/MAIN.P:2:w:text after the label 'start' is ignored: 'PRINT 1'
my prog/PARTS.INC:2:e:'when' is never closed: 'endw' missing"

check "an error in a macro body, with a note at the call" same_places \
    "$(make_places "my prog/BAD.M")" \
    "my prog/BAD.M:2:e:'when' is never closed: 'endw' missing
my prog/BAD.M:5:n:in expansion of macro 'open'"

check ":make --run: the runtime error in the macro body, the call as a note" same_places \
    "$(make_places "my prog/RUN.M" --run "--interpreter=$scratch/interpreter")" \
    "my prog/RUN.M:2:e:Division by zero (BASIC line 2)
my prog/RUN.M:6:n:in expansion of macro 'divide'"
summary
