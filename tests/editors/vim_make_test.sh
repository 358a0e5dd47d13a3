#!/usr/bin/env bash
# :make with the package's compiler plugin runs mkbas on the current file
# and fills the quickfix list: errors, warnings and notes at their file and
# line (an include file and a macro call among them, in a folder whose
# name holds a blank), and with :make --run the runtime error at the line
# written, from a stand-in interpreter that fails as pcbasic reports it.
# On a library, :make builds the program that reads it.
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
write_dos "my prog/LOST.P" 'prog' '  GOTO nowhere' 'pend'
# shellcheck disable=SC2016 # macro calls start with a $, not a variable
write_dos "my prog/BAD.M" 'macro open' 'when x > 0' 'endm' 'prog' '$open' 'pend'
# shellcheck disable=SC2016 # macro calls start with a $, not a variable
write_dos "my prog/RUN.M" 'macro divide' 'PRINT 1/[1]' 'endm' 'prog' 'PRINT 1' '$divide 0' 'pend'
printf '#!/bin/sh\necho "Division by zero in 2"\n' >interpreter
chmod +x interpreter

# make_places FILE [MAKE-ARGUMENTS]: edits FILE, runs :make, and prints
# each valid entry of the quickfix list as FILE:LINE:TYPE:TEXT. Vim
# commands in vim_setup run after the file is opened.
vim_setup=()
make_places() {
    local file=$1
    shift
    rm -f places.txt
    vim_with_package --cmd "let g:mkbas_program = '$mkbas'" \
        -c "edit $(printf '%q' "$file")" "${vim_setup[@]}" -c "silent make! $*" \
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

# The column, where known, as the cursor lands after :cc.
vim_setup=(-c 'autocmd QuickFixCmdPost make cc 1 | call writefile([line(".") . ":" . col(".")], "cursor.txt")')
make_places "my prog/LOST.P" >/dev/null
vim_setup=()
check "a missing label: the cursor at the label" [ "$(cat cursor.txt 2>/dev/null)" = "2:8" ]

check "an error in a macro body, with a note at the call" same_places \
    "$(make_places "my prog/BAD.M")" \
    "my prog/BAD.M:2:e:'when' is never closed: 'endw' missing
my prog/BAD.M:5:n:in expansion of macro 'open'"

check ":make --run: the runtime error in the macro body, the call as a note" same_places \
    "$(make_places "my prog/RUN.M" --run "--interpreter=$scratch/interpreter")" \
    "my prog/RUN.M:2:e:Division by zero (BASIC line 2)
my prog/RUN.M:6:n:in expansion of macro 'divide'"
# A library open in Vim: :make builds the program whose build read it, or
# the one that b:mkbas_main or g:mkbas_main names; several programs are
# listed in the quickfix list, each at its file.
mkdir lib
# shellcheck disable=SC2016 # macro calls start with a $, not a variable
write_dos "lib/MACROS.ML" 'macro open' 'when x > 0' 'endm'
for program in ONE TWO; do
    # shellcheck disable=SC2016 # macro calls start with a $, not a variable
    write_dos "my prog/$program.M" 'library MACROS' 'prog' "PRINT \"$program\"" '$open' 'pend'
    "$mkbas" -I lib "my prog/$program.M" 2>/dev/null
done
check "two programs: each listed at its file" same_places "$(make_places lib/MACROS.ML -I lib)" \
    "my prog/ONE.M:0:n:its last build read lib/MACROS.ML
my prog/TWO.M:0:n:its last build read lib/MACROS.ML"
vim_setup=(-c "let g:mkbas_main = 'my prog/TWO.M'")
check "g:mkbas_main: its errors, in the library and at the call" same_places \
    "$(make_places lib/MACROS.ML -I lib)" \
    "lib/MACROS.ML:2:e:'when' is never closed: 'endw' missing
my prog/TWO.M:4:n:in expansion of macro 'open'"
vim_setup=(-c "let g:mkbas_main = 'my prog/TWO.M'" -c "let b:mkbas_main = 'my prog/ONE.M'")
check "b:mkbas_main before g:mkbas_main" same_places \
    "$(make_places lib/MACROS.ML -I lib)" \
    "lib/MACROS.ML:2:e:'when' is never closed: 'endw' missing
my prog/ONE.M:4:n:in expansion of macro 'open'"
vim_setup=()
rm "my prog/TWO.M"
check "one program: :make builds it" same_places "$(make_places lib/MACROS.ML -I lib)" \
    "lib/MACROS.ML:2:e:'when' is never closed: 'endw' missing
my prog/ONE.M:4:n:in expansion of macro 'open'"
summary
