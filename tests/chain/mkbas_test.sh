#!/usr/bin/env bash
# Runs the chain command mkbas on small sources in a temporary folder and
# checks its console, its exit status and the files it leaves.
#
# usage: mkbas_test.sh MKBAS KIRN WODE
set -u
# shellcheck source=SCRIPTDIR/../lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

[ $# -eq 3 ] || die 2 "usage: $0 MKBAS KIRN WODE"
mkbas=$(realpath "$1")
kirn=$(realpath "$2")
wode=$(realpath "$3")

make_scratch

# begin NAME: a test case of its own, in a new folder of the scratch folder.
begin() {
    test_case=$1
    folder="$scratch/$(printf '%s' "$1" | tr -c 'a-z0-9\n' '_')"
    mkdir -p "$folder"
    cd "$folder" || exit 2
}

# Runs mkbas with the programs set through KIRN and WODE; sets status,
# console (standard output) and errors (standard error).
run() {
    console=$(KIRN=$kirn WODE=$wode "$mkbas" "$@" 2>"$scratch/stderr")
    status=$?
    errors=$(cat "$scratch/stderr")
}

files_are() {
    [ "$(find . -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | tr '\n' '/')" = "$1" ]
}

same_text() {
    [ "$1" = "$2" ] || {
        printf 'expected:\n%s\ngot:\n%s\n' "$2" "$1"
        false
    }
}

contains() {
    case $1 in
        *"$2"*) return 0 ;;
    esac
    printf 'expected to find: %s\nin:\n%s\n' "$2" "$1"
    return 1
}

# shellcheck disable=SC2016 # macro calls start with a $, not a variable
macro_program() {
    write_dos MAIN.M 'library LIB' 'prog' '$hello World' 'pend'
    write_dos LIB.ML 'macro hello' 'PRINT "Hello, [1]"' 'GOSUB bye' '$$bye' 'endm' \
        'macro bye' 'proc bye' 'PRINT "Bye"' 'endp' 'endm'
}
macro_program_bas='1 PRINT "Hello, World"
2 GOSUB 5 
3 END
4   '"'"'bye
5 PRINT "Bye"
6 RETURN'
wode_done='WODE   V1.0B

INPUT FILE [.M]:
OUTPUT FILE [.P]:
<MAIN.P> DONE!'
kirn_done='KIRN   V1.1B

INPUT FILE [.P]:
OUTPUT FILE [.BAS]:
<MAIN.BAS> DONE!'

# --- Success ------------------------------------------------------------

begin "macro source in a folder with a blank, named without extension"
mkdir "my prog"
(cd "my prog" && macro_program)
run "my prog/MAIN"
check "exit status 0" [ "$status" -eq 0 ]
check "console of both programs" same_text "$console" "$wode_done
$kirn_done"
check "nothing on standard error" [ -z "$errors" ]
check "numbered BASIC" same_text "$(unix_text "my prog/MAIN.BAS")" "$macro_program_bas"
check "only MAIN.BAS added, no .P, listing or scratch file" \
    eval '(cd "my prog" && files_are "LIB.ML/MAIN.BAS/MAIN.M/")'

begin "a structured source of the user's beside the macro source stays"
macro_program
write_dos MAIN.P 'PRINT "mine"'
cp MAIN.P mine.P
run MAIN
check "exit status 0" [ "$status" -eq 0 ]
check "the macro source is the one translated" \
    same_text "$(unix_text MAIN.BAS)" "$macro_program_bas"
check "MAIN.P unchanged" cmp -s MAIN.P mine.P
check "no temporary .P left" files_are "LIB.ML/MAIN.BAS/MAIN.M/MAIN.P/mine.P/"
check "kirn's listing would still be MAIN.E" contains "$console" "<MAIN."

begin "keep, target-only numbering and an output in another folder"
mkdir src out
(cd src && macro_program)
run --keep -t --output="out/GAME ONE" src/MAIN.M
check "exit status 0" [ "$status" -eq 0 ]
check "kirn names the output by its full path" contains "$console" "<$PWD/out/GAME ONE.BAS> DONE!"
check "only targets keep their numbers" same_text "$(unix_text "out/GAME ONE.BAS")" \
    '  PRINT "Hello, World"
  GOSUB 5 
  END
    '"'"'bye
5 PRINT "Bye"
  RETURN'
check "the structured source is kept" contains "$(unix_text src/MAIN.P)" "GOSUB bye"
check "nothing else in the source folder" eval '(cd src && files_are "LIB.ML/MAIN.M/MAIN.P/")'

begin "a structured source needs no wode"
write_dos GREET.P 'prog' 'GOSUB hi' 'pend' 'proc hi' 'PRINT "hi"' 'endp'
console=$(KIRN=$kirn WODE=/nonexistent/wode "$mkbas" -o OUT GREET.P 2>&1)
status=$?
check "exit status 0" [ "$status" -eq 0 ]
check "kirn alone, output name completed" same_text "$console" 'KIRN   V1.1B

INPUT FILE [.P]:
OUTPUT FILE [.BAS]:
<OUT.BAS> DONE!'
check "output written" contains "$(unix_text OUT.BAS)" "1 GOSUB 4 "
KIRN=$kirn WODE=/nonexistent/wode "$mkbas" GREET.P -to T >/dev/null 2>&1
check "options after the source, clustered" same_text "$(unix_text T.BAS)" '  GOSUB 4 
  END
    '"'"'hi
4 PRINT "hi"
  RETURN'

begin "programs found beside the installed mkbas, without KIRN, WODE or PATH"
mkdir bin
cp "$mkbas" bin/mkbas
ln -s "$kirn" bin/kirn
ln -s "$wode" bin/wode
macro_program
console=$(env -u KIRN -u WODE PATH=/usr/bin:/bin bin/mkbas MAIN 2>&1)
status=$?
check "exit status 0" [ "$status" -eq 0 ]
check "console of both programs" same_text "$console" "$wode_done
$kirn_done"

# --- Failures of the programs --------------------------------------------

begin "wode error stops the chain"
# shellcheck disable=SC2016 # a macro call, not a variable
write_dos MAIN.M 'prog' '$nosuch 1' 'pend'
run MAIN.M
check "wode's exit status 1" [ "$status" -eq 1 ]
check "wode's error and summary, and no kirn" same_text "$console" 'WODE   V1.0B

INPUT FILE [.M]:
OUTPUT FILE [.P]:
ERR# 1 (MACRO (nosuch) NOT DEFINED.)
MAIN.P ABORTED WITH  1 ERROR(S).'
check "no file left" files_are "MAIN.M/"

begin "kirn error after a clean wode run"
write_dos MAIN.M 'prog' 'when x > 1' 'PRINT x' 'pend'
run MAIN
check "kirn's exit status 1" [ "$status" -eq 1 ]
check "wode done, then kirn's diagnostic and summary" same_text "$console" "$wode_done"'
KIRN   V1.1B

INPUT FILE [.P]:
OUTPUT FILE [.BAS]:
ERR# 1 MISSING (endw...) PROC <> AT 2
MAIN.E PRODUCED WITH  1 ERROR(S).'
check "the listing stays, nothing else" files_are "MAIN.E/MAIN.M/"

begin "missing label in pass two"
write_dos MAIN.P 'GOTO nowhere'
run MAIN
check "kirn's exit status 1" [ "$status" -eq 1 ]
check "kirn's report" contains "$console" $'MISSING LABEL (nowhere)\nMAIN.BAS ABORTED WITH  1 ERROR(S).'
check "no output" files_are "MAIN.P/"

begin "the first failing program's status, and a run without DONE!"
write_dos MAIN.M 'PRINT 1'
# shellcheck disable=SC2016 # the $0 of the scripts written here
{
    printf '#!/bin/sh\necho "$0 ran" >>ran\nexit %s\n' 2 >wode-exits-2
    printf '#!/bin/sh\necho "$0 ran" >>ran\nexit 0\n' >says-nothing
}
chmod +x wode-exits-2 says-nothing
KIRN=$PWD/says-nothing WODE=$PWD/wode-exits-2 "$mkbas" MAIN >/dev/null 2>&1
check "wode's status 2 is passed on" [ $? -eq 2 ]
check "kirn did not run after it" same_text "$(cat ran)" "$PWD/wode-exits-2 ran"
rm ran
write_dos MAIN.P 'PRINT 1'
errors=$(KIRN=$PWD/says-nothing "$mkbas" MAIN.P 2>&1 >/dev/null)
check "status 0 without DONE! is a failure" [ $? -eq 1 ]
check "and is said so" contains "$errors" "ended without saying DONE!"

# --- Refusals of mkbas ----------------------------------------------------

begin "kirn or wode missing"
macro_program
errors=$(KIRN=/nonexistent/kirn WODE=$wode "$mkbas" MAIN 2>&1)
check "KIRN naming no program: status 127" [ $? -eq 127 ]
check "names the variable" contains "$errors" "KIRN is set to '/nonexistent/kirn'"
mkdir alone
cp "$mkbas" alone/mkbas
errors=$(env -u KIRN -u WODE PATH=/usr/bin:/bin alone/mkbas MAIN 2>&1)
check "kirn nowhere: status 127" [ $? -eq 127 ]
check "says what to do" contains "$errors" "cannot find kirn: it is neither beside mkbas nor on PATH (set KIRN to its path)"
ln -s "$kirn" alone/kirn
errors=$(env -u KIRN -u WODE PATH=/usr/bin:/bin alone/mkbas MAIN 2>&1)
check "wode nowhere: status 127" [ $? -eq 127 ]
check "says so for wode" contains "$errors" "cannot find wode"
check "nothing written" files_are "LIB.ML/MAIN.M/alone/"

begin "LF-only source read with Unix line ends"
printf 'prog\nPRINT 1\npend\n' >UNIX.P
cp UNIX.P copy
run UNIX
check "status 0" [ "$status" -eq 0 ]
printf '1 PRINT 1\r\n2 END\r\n\032' >want
check "each LF ends a line" cmp -s UNIX.BAS want
check "source unchanged" cmp -s UNIX.P copy
# CR LF lines, an unterminated last line and the end-of-file byte pass.
printf 'PRINT 1\r\nPRINT 2' >TAIL.P
printf 'PRINT 1\r\n\032' >EOF.P
run TAIL
check "unterminated last line accepted" [ "$status" -eq 0 ]
run EOF
check "end-of-file byte accepted" [ "$status" -eq 0 ]
printf 'PRINT 1\r\n\nPRINT 2\r\n' >MIXED.P
run MIXED
check "one lone LF among CR LF lines refused" [ "$status" -eq 1 ]
check "explains the line ends" contains "$errors" "MIXED.P mixes DOS line ends (CR LF) with Unix ones (LF)"

begin "output naming the source is refused"
write_dos MAIN.P 'PRINT 1'
cp MAIN.P copy
run -o MAIN.P MAIN.P
check "status 1" [ "$status" -eq 1 ]
check "says why" contains "$errors" "MAIN.P is the source itself"
check "source unchanged" cmp -s MAIN.P copy

begin "command line"
write_dos MAIN.P 'PRINT 1'
run --help
check "--help: status 0" [ "$status" -eq 0 ]
check "--help shows the usage" contains "$console" "usage: mkbas [-t] [-k] [-o OUTPUT] SOURCE"
while IFS='|' read -r arguments message; do
    # shellcheck disable=SC2086 # the table's arguments are separate words
    run $arguments
    check "'$arguments': status 64" [ "$status" -eq 64 ]
    check "'$arguments': $message" contains "$errors" "$message"
done <<'EOF'
|no source named
MAIN.P MAIN.P|one source at a time (got 2)
-x MAIN.P|unknown option -x
--bogus MAIN.P|unknown option --bogus
MAIN.P -o|option -o needs a file name
MAIN.P --output|option --output needs a file name
EOF
run NOSUCH
check "a source that does not exist: status 1" [ "$status" -eq 1 ]
check "names both tries" contains "$errors" "cannot find NOSUCH.M or NOSUCH.P"
check "no file created by the refusals" files_are "MAIN.P/"

summary
