#!/usr/bin/env bash
# Runs the chain command mkbas on small sources in a temporary folder and
# checks its standard output and error, its exit status and the files it
# leaves. The texts of the diagnostics are kirn's and wode's: what is
# checked of them is what mkbas answers for, the FILE:LINE part naming the
# file from where mkbas was started (and that file holding that line), the
# summary lines and the files kept.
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

# has_line TEXT LINE: LINE is a whole line of TEXT.
has_line() {
    grep -qxF -- "$2" <<<"$1" || {
        printf 'expected the line: %s\nin:\n%s\n' "$2" "$1"
        false
    }
}

# The lines of the errors shaped FILE:LINE[:COLUMN]: error|warning|note: TEXT.
diagnostics() {
    grep -E ':[0-9]+(:[0-9]+)?: (error|warning|note): ' <<<"$errors"
}

# every_diagnostic_from PREFIX: every diagnostic line begins with PREFIX.
every_diagnostic_from() {
    local line
    while IFS= read -r line; do
        [ -z "$line" ] || [[ $line == "$1"* ]] || {
            printf 'expected the file named from %s: %s\n' "$1" "$line"
            return 1
        }
    done <<<"$(diagnostics)"
}

# points_at FILE LINE TEXT: the first error is about FILE at LINE, and
# that line of FILE, read from here, is TEXT.
points_at() {
    local first pattern='^(.*):([0-9]+)(:[0-9]+)?: error: '
    first=$(grep -m 1 -E ':[0-9]+(:[0-9]+)?: error: ' <<<"$errors")
    if [[ $first =~ $pattern ]] && [ "${BASH_REMATCH[1]}" = "$1" ] &&
        [ "${BASH_REMATCH[2]}" = "$2" ] && [ -f "$1" ] &&
        [ "$(unix_text "$1" | sed -n "$2p")" = "$3" ]; then
        return 0
    fi
    printf 'expected the first error at line %s of %s, which reads "%s"; got:\n%s\n' \
        "$2" "$1" "$3" "$errors"
    return 1
}

# lacks TEXT PART: TEXT does not hold PART.
lacks() {
    case $1 in
        *"$2"*)
            printf 'did not expect: %s\nin:\n%s\n' "$2" "$1"
            return 1
            ;;
    esac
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

# --- Success ------------------------------------------------------------

begin "macro source in a folder with a blank, named without extension"
mkdir "my prog"
(cd "my prog" && macro_program)
run "my prog/MAIN"
check "exit status 0" [ "$status" -eq 0 ]
check "nothing on standard output" [ -z "$console" ]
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

begin "keep, target-only numbering and an output in another folder"
mkdir src out
(cd src && macro_program)
run --keep -t --output="out/GAME ONE" src/MAIN.M
check "exit status 0" [ "$status" -eq 0 ]
check "quiet" [ -z "$console$errors" ]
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
check "quiet" [ -z "$console" ]
check "output name completed" contains "$(unix_text OUT.BAS)" "1 GOSUB 4 "
KIRN=$kirn WODE=/nonexistent/wode "$mkbas" GREET.P -to T >/dev/null 2>&1
check "options after the source, clustered" same_text "$(unix_text T.BAS)" '  GOSUB 4 
  END
    '"'"'hi
4 PRINT "hi"
  RETURN'

begin "file names that begin with a dash and hold a line end"
odd=$'-a b\nc'
# shellcheck disable=SC2016 # a macro call, not a variable
write_dos "$odd.M" 'macro hi' 'PRINT "hi"' 'endm' 'prog' '$hi' 'pend'
run -- "$odd"
check "exit status 0" [ "$status" -eq 0 ]
check "quiet" [ -z "$console$errors" ]
check "both programs took the names as they are" \
    same_text "$(unix_text "$odd.BAS" 2>/dev/null)" $'1 PRINT "hi"\n2 END'
entries=(./*)
check "nothing else left" [ "${#entries[@]}" -eq 2 ]

begin "programs found beside the installed mkbas, without KIRN, WODE or PATH"
mkdir bin
cp "$mkbas" bin/mkbas
ln -s "$kirn" bin/kirn
ln -s "$wode" bin/wode
macro_program
console=$(env -u KIRN -u WODE PATH=/usr/bin:/bin bin/mkbas MAIN 2>&1)
status=$?
check "exit status 0" [ "$status" -eq 0 ]
check "quiet" [ -z "$console" ]
check "numbered BASIC" same_text "$(unix_text MAIN.BAS)" "$macro_program_bas"

# --- Failures of the programs --------------------------------------------

begin "wode error stops the chain"
mkdir sub
# shellcheck disable=SC2016 # a macro call, not a variable
write_dos sub/MAIN.M 'prog' '$nosuch 1' 'pend'
run sub/MAIN.M
check "wode's exit status 1" [ "$status" -eq 1 ]
check "nothing on standard output" [ -z "$console" ]
check "wode's summary names the source from here" \
    has_line "$errors" "sub/MAIN.M: 1 error: no output written"
check "its diagnostics too" every_diagnostic_from "sub/MAIN.M:"
check "kirn did not run: no listing, no file left" eval '(cd sub && files_are "MAIN.M/")'

begin "kirn error in the structured source that wode wrote"
mkdir "my prog"
write_dos "my prog/MAIN.M" 'prog' 'when x > 1' 'PRINT x' 'pend'
run "my prog/MAIN"
check "kirn's exit status 1" [ "$status" -eq 1 ]
check "nothing on standard output" [ -z "$console" ]
check "the error points at the when, in the file kept" points_at "my prog/MAIN.P" 2 "when x > 1"
check "every diagnostic names that file from here" every_diagnostic_from "my prog/MAIN.P:"
check "kirn's summary" has_line "$errors" "my prog/MAIN.P: 1 error: no output written"
check "says which file it kept" \
    has_line "$errors" "mkbas: kept my prog/MAIN.P, the structured source the errors are in"
check "the listing and the kept source, no output" \
    eval '(cd "my prog" && files_are "MAIN.E/MAIN.M/MAIN.P/")'
run --keep "my prog/MAIN"
check "with --keep: status 1 again" [ "$status" -eq 1 ]
check "with --keep: no word of keeping, the user asked for it" lacks "$errors" "mkbas: kept"

begin "kirn error, with a structured source of the user's of that name"
write_dos MAIN.M 'prog' 'PRINT 1' 'endw' 'pend'
write_dos MAIN.P 'PRINT "mine"'
cp MAIN.P mine.P
run MAIN.M
check "kirn's exit status 1" [ "$status" -eq 1 ]
kept=$(sed -n 's/^mkbas: kept \(.*\), the structured source the errors are in$/\1/p' <<<"$errors")
check "kept under a name of its own beginning with the stem" \
    eval "[[ \$kept == MAIN.?* && \$kept != MAIN.P ]]"
check "the error points into it" points_at "$kept" 3 "endw"
check "kirn's summary names it" has_line "$errors" "$kept: 1 error: no output written"
check "the user's MAIN.P unchanged" cmp -s MAIN.P mine.P
check "the listing is still MAIN.E" files_are "$(printf '%s\n' MAIN.E MAIN.M MAIN.P "$kept" mine.P | sort | tr '\n' /)"

begin "errors in include files, one named by its full path"
mkdir sub abs
write_dos abs/ELSEWHERE.INC 'PRINT 0' 'endu'
write_dos sub/PARTS.INC 'PRINT 1' 'PRINT 2' 'endw'
write_dos sub/MAIN.P 'prog' '+PARTS' "+$PWD/abs/ELSEWHERE.INC" 'pend'
run sub/MAIN.P
check "kirn's exit status 1" [ "$status" -eq 1 ]
check "a relative include named from here" points_at "sub/PARTS.INC" 3 "endw"
check "a full path as kirn wrote it" contains "$(diagnostics)" $'\n'"$PWD/abs/ELSEWHERE.INC:2: "
check "both counted in the summary" has_line "$errors" "sub/MAIN.P: 2 errors: no output written"
check "nothing kept: the source is the user's" lacks "$errors" "mkbas: kept"
check "the listing, no output" eval '(cd sub && files_are "MAIN.E/MAIN.P/PARTS.INC/")'

begin "missing label in pass two, in the current folder"
write_dos MAIN.P 'PRINT 1' 'GOTO nowhere'
run ./MAIN
check "kirn's exit status 1" [ "$status" -eq 1 ]
check "a file of the current folder keeps its bare name" points_at MAIN.P 2 "GOTO nowhere"
check "kirn's summary" has_line "$errors" "MAIN.P: 1 error: no output written"
check "no output, no listing (pass one was clean)" files_are "MAIN.P/"

begin "kirn refusing a name keeps nothing"
write_dos MAIN.M 'prog' '+PARTS' 'pend'
write_dos PARTS.INC 'PRINT 1'
cp PARTS.INC parts.copy
run -o PARTS.INC MAIN.M
check "kirn's exit status 1" [ "$status" -eq 1 ]
check "kirn's own message passes as it is" contains "$errors" $'kirn: '
check "no error in the structured source: it is not kept" lacks "$errors" "mkbas: kept"
check "the include file unchanged" cmp -s PARTS.INC parts.copy
check "no file left" files_are "MAIN.M/PARTS.INC/parts.copy/"

begin "messages of the programs, as mkbas passes them on"
mkdir sub
write_dos sub/MAIN.P 'PRINT 1'
messages='MAIN.P:3: error: one
MAIN.P:3:7: warning: two
PARTS.INC:1: note: three
/elsewhere/X.INC:2: error: four
../up/Y.INC:4: error: five
MAIN.P: 2 errors: no output written
MAIN.P: 1 warning
kirn: MAIN.P: a reason
wode: a reason
a line of no such shape
MAIN.P:x: error: no line number'
printf '#!/bin/sh\ncat >&2 <<"EOF"\n%s\nEOF\nexit 1\n' "$messages" >talks
chmod +x talks
errors=$(KIRN=$PWD/talks "$mkbas" sub/MAIN.P 2>&1 >/dev/null)
check "the program's status" [ $? -eq 1 ]
check "relative files named from here, the rest as written" same_text "$errors" 'sub/MAIN.P:3: error: one
sub/MAIN.P:3:7: warning: two
sub/PARTS.INC:1: note: three
/elsewhere/X.INC:2: error: four
sub/../up/Y.INC:4: error: five
sub/MAIN.P: 2 errors: no output written
sub/MAIN.P: 1 warning
kirn: MAIN.P: a reason
wode: a reason
a line of no such shape
MAIN.P:x: error: no line number'
errors=$(cd sub && KIRN=$PWD/../talks "$mkbas" MAIN.P 2>&1 >/dev/null)
check "from the source's own folder, all as written" same_text "$errors" "$messages"

begin "the first failing program's status"
write_dos MAIN.M 'PRINT 1'
# shellcheck disable=SC2016 # the $0 of the scripts written here
{
    printf '#!/bin/sh\necho "$0 ran" >>ran\nexit %s\n' 2 >wode-exits-2
    printf '#!/bin/sh\necho "$0 ran" >>ran\nexit 0\n' >kirn-exits-0
}
chmod +x wode-exits-2 kirn-exits-0
KIRN=$PWD/kirn-exits-0 WODE=$PWD/wode-exits-2 "$mkbas" MAIN >/dev/null 2>&1
check "wode's status 2 is passed on" [ $? -eq 2 ]
check "kirn did not run after it" same_text "$(cat ran)" "$PWD/wode-exits-2 ran"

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
