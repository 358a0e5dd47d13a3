#!/usr/bin/env bash
# Runs the chain command mkbas on small sources in a temporary folder and
# checks its standard output and error, its exit status and the files it
# leaves. The texts of the diagnostics are kirn's and wode's: what is
# checked of them is what mkbas answers for, the FILE:LINE part naming the
# file from where mkbas was started (and that file holding that line, the
# macro source's for a line that wode made), the summary lines, the files
# kept, and the map that leads from each BASIC line back to its source.
#
# usage: mkbas_test.sh MKBAS
set -u
# shellcheck source=SCRIPTDIR/../lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

[ $# -eq 1 ] || die 2 "usage: $0 MKBAS"
mkbas=$(realpath "$1")

make_scratch

# begin NAME: a test case of its own, in a new folder of the scratch folder.
begin() {
    test_case=$1
    folder="$scratch/$(printf '%s' "$1" | tr -c 'a-z0-9\n' '_')"
    mkdir -p "$folder"
    cd "$folder" || exit 2
}

# Runs mkbas; sets status, console (standard output) and errors (standard
# error).
run() {
    console=$("$mkbas" "$@" 2>"$scratch/stderr")
    status=$?
    errors=$(cat "$scratch/stderr")
}

files_are() {
    local found
    found=$(find . -mindepth 1 -maxdepth 1 -printf '%f\n' | LC_ALL=C sort | tr '\n' '/')
    [ "$found" = "$1" ] || {
        printf 'expected files: %s\ngot files:      %s\n' "$1" "$found"
        false
    }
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
    local first pattern='^(.*):([0-9]+): error: '
    first=$(grep -m 1 -E ':[0-9]+(:[0-9]+)?: error: ' <<<"$errors")
    # The column, where there is one, is not part of the place compared.
    first=$(sed -E 's/^(.*:[0-9]+):[0-9]+: error: /\1: error: /' <<<"$first")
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
check "MAIN.BAS, its map and the build record added, no .P, listing or scratch file" \
    eval '(cd "my prog" && files_are ".MAIN.M.mkbas-build/LIB.ML/MAIN.BAS/MAIN.M/MAIN.MAP/")'

# Every BASIC line of the macro program, back to the line that made it. A
# subroutine's lines come with the request that asked for it ($$bye in the
# body of hello) and the call that expanded that request.
hello_call="my prog/MAIN.M:3: note: in expansion of macro 'hello'"
bye_request="my prog/LIB.ML:4: note: in expansion of macro 'bye'"
while IFS='|' read -r line place notes; do
    run --where "$line" "my prog/MAIN"
    notes=${notes//HELLO/$hello_call}
    notes=${notes//BYE/$bye_request$'\n'$hello_call}
    check "--where $line: status 0" [ "$status" -eq 0 ]
    check "--where $line: $place" same_text "$console" "$place${notes:+$'\n'$notes}"
done <<'END'
1|my prog/LIB.ML:2|HELLO
2|my prog/LIB.ML:3|HELLO
3|my prog/MAIN.M:4|
4|my prog/LIB.ML:7|BYE
5|my prog/LIB.ML:8|BYE
6|my prog/LIB.ML:9|BYE
END
run --where 7 "my prog/MAIN"
check "--where past the last line: status 1" [ "$status" -eq 1 ]
check "says the program has no such line" contains "$errors" "has no line 7"

begin "a structured source of the user's beside the macro source stays"
macro_program
write_dos MAIN.P 'PRINT "mine"'
cp MAIN.P mine.P
run MAIN
check "exit status 0" [ "$status" -eq 0 ]
check "the macro source is the one translated" \
    same_text "$(unix_text MAIN.BAS)" "$macro_program_bas"
check "MAIN.P unchanged" cmp -s MAIN.P mine.P
check "no temporary .P left" \
    files_are ".MAIN.M.mkbas-build/LIB.ML/MAIN.BAS/MAIN.M/MAIN.MAP/MAIN.P/mine.P/"

begin "keep, target-only numbering and an output in another folder"
mkdir src out
(cd src && macro_program)
run --keep -t --output="out/GAME ONE.BAS" src/MAIN.M
check "exit status 0" [ "$status" -eq 0 ]
check "quiet" [ -z "$console$errors" ]
check "only targets keep their numbers" same_text "$(unix_text "out/GAME ONE.BAS")" \
    '  PRINT "Hello, World"
  GOSUB 5 
  END
    '"'"'bye
5 PRINT "Bye"
  RETURN'
check "the map beside the output" test -s "out/GAME ONE.MAP"
check "the structured source is kept" contains "$(unix_text src/MAIN.P)" "GOSUB bye"
check "nothing else in the source folder" \
    eval '(cd src && files_are ".MAIN.M.mkbas-build/LIB.ML/MAIN.M/MAIN.P/")'
run --where 5 -o "out/GAME ONE.BAS" src/MAIN.M
check "--where reads the map beside the output named" same_text "$console" \
    "src/LIB.ML:8"$'\n'"src/LIB.ML:4: note: in expansion of macro 'bye'"$'\n'"src/MAIN.M:3: note: in expansion of macro 'hello'"

begin "numbered from 100 by 10: --where takes the numbers written"
macro_program
run --number 100,10 MAIN
check "exit status 0" [ "$status" -eq 0 ]
check "every line and jump under its number" same_text "$(unix_text MAIN.BAS)" \
    '100 PRINT "Hello, World"
110 GOSUB 140 
120 END
130   '"'"'bye
140 PRINT "Bye"
150 RETURN'
check "version 3 of the map, for numbers that are no positions" \
    contains "$(head -n 1 MAIN.MAP)" '"version":3'
while IFS='|' read -r line place; do
    run --where "$line" MAIN
    check "--where $line: $place" same_text "$(head -n 1 <<<"$console")" "$place"
done <<'END'
100|LIB.ML:2
120|MAIN.M:4
150|LIB.ML:9
END
run --where 2 MAIN
check "--where of a position, not a number written: status 1" [ "$status" -eq 1 ]
check "says the program has no such line" contains "$errors" "has no line 2"
run MAIN
check "numbered 1, 2, 3 again: the map of version 2" \
    contains "$(head -n 1 MAIN.MAP)" '"version":2'

begin "a structured source, options after it and clustered"
write_dos GREET.P 'prog' 'GOSUB hi' 'pend' 'proc hi' 'PRINT "hi"' 'endp'
run -o OUT GREET.P
check "exit status 0" [ "$status" -eq 0 ]
check "quiet" [ -z "$console$errors" ]
check "the output named as given" contains "$(unix_text OUT)" "1 GOSUB 4 "
check "and the map beside it" files_are ".GREET.P.mkbas-build/GREET.P/OUT/OUT.MAP/"
run GREET.P -to T
check "options after the source, clustered" same_text "$(unix_text T)" '  GOSUB 4 
  END
    '"'"'hi
4 PRINT "hi"
  RETURN'
run --where 5 -o T GREET.P
check "a generated RETURN maps to its endp" same_text "$console" "GREET.P:6"

begin "file names that begin with a dash and hold a line end"
odd=$'-a b\nc'
# shellcheck disable=SC2016 # a macro call, not a variable
write_dos "$odd.M" 'macro hi' 'PRINT "hi"' 'endm' 'prog' '$hi' 'pend'
run -- "$odd"
check "exit status 0" [ "$status" -eq 0 ]
check "quiet" [ -z "$console$errors" ]
check "the names taken as they are" \
    same_text "$(unix_text "$odd.BAS" 2>/dev/null)" $'1 PRINT "hi"\n2 END'
entries=(./*)
check "nothing else left but the map" [ "${#entries[@]}" -eq 3 ]

begin "mkbas alone, with neither kirn nor wode anywhere"
mkdir bin
cp "$mkbas" bin/mkbas
macro_program
console=$(env -i PATH=/usr/bin:/bin bin/mkbas MAIN 2>&1)
status=$?
check "exit status 0" [ "$status" -eq 0 ]
check "quiet" [ -z "$console" ]
check "numbered BASIC" same_text "$(unix_text MAIN.BAS)" "$macro_program_bas"

begin "a make rule of every file read"
mkdir sub
# shellcheck disable=SC2016 # a macro call, not a variable
write_dos sub/MAIN.M 'library LIB' 'prog' '+PARTS' '$hello World' 'pend'
write_dos sub/LIB.ML 'macro hello' 'PRINT "Hello, [1]"' 'endm'
write_dos sub/PARTS.INC 'PRINT 1'
run --deps "sub/MAIN.d" sub/MAIN
check "exit status 0" [ "$status" -eq 0 ]
check "the rule: output, source, library, include, with empty rules" \
    same_text "$(cat sub/MAIN.d)" 'sub/MAIN.BAS: \
 sub/MAIN.M \
 sub/LIB.ML \
 sub/PARTS.INC

sub/LIB.ML:

sub/PARTS.INC:'

begin "every line of a program with a library and a joined include line"
mkdir sub
# shellcheck disable=SC2016 # a macro call, not a variable
write_dos sub/MAIN.M 'library LIB' 'prog' '+PARTS' '$hello World' 'pend'
write_dos sub/LIB.ML 'macro hello' 'PRINT "Hello, [1]"' 'endm'
write_dos sub/PARTS.INC 'PRINT "PART" |' 'PRINT "JOINED"'
run sub/MAIN
check "exit status 0" [ "$status" -eq 0 ]
check "the BASIC" same_text "$(unix_text sub/MAIN.BAS)" \
    $'1 PRINT "PART" :PRINT "JOINED"\n2 PRINT "Hello, World"\n3 END'
while IFS='|' read -r line expected; do
    run --where "$line" sub/MAIN
    check "--where $line" same_text "$console" "${expected//;/$'\n'}"
done <<'END'
1|sub/PARTS.INC:1;sub/PARTS.INC:2: note: joined into BASIC line 1 too
2|sub/LIB.ML:2;sub/MAIN.M:4: note: in expansion of macro 'hello'
3|sub/MAIN.M:5
END

begin "--crunch: --where on the lines that remain, each part of a joined one"
# shellcheck disable=SC2016 # a macro call, not a variable
write_dos MAIN.M 'macro hello' 'PRINT "Hello, [1]"' 'endm' 'prog' "' a comment" 'N = 1' \
    'again:' '$hello World' 'N = N + 1' 'IF N < 3 THEN GOTO again' 'pend'
run --crunch MAIN
check "exit status 0" [ "$status" -eq 0 ]
check "the crunched BASIC" same_text "$(unix_text MAIN.BAS)" \
    $'1 N=1\n3 PRINT"Hello, World":N=N+1:IF N<3THEN GOTO 3\n6 END'
while IFS='|' read -r line expected; do
    run --where "$line" MAIN
    check "--where $line" same_text "$console" "${expected//;/$'\n'}"
done <<'END'
1|MAIN.M:6
3|MAIN.M:2;MAIN.M:8: note: in expansion of macro 'hello';MAIN.M:9: note: joined into BASIC line 3 too;MAIN.M:10: note: joined into BASIC line 3 too
6|MAIN.M:11
END
run --where 2 MAIN
check "--where a line the crunch dropped: status 1" [ "$status" -eq 1 ]

# --- Errors in the sources -------------------------------------------------

begin "wode error stops the chain"
mkdir sub
# shellcheck disable=SC2016 # a macro call, not a variable
write_dos sub/MAIN.M 'prog' '$nosuch 1' 'pend'
run sub/MAIN.M
check "exit status 1" [ "$status" -eq 1 ]
check "nothing on standard output" [ -z "$console" ]
check "wode's summary names the source from here" \
    has_line "$errors" "sub/MAIN.M: 1 error: no output written"
check "its diagnostics too" every_diagnostic_from "sub/MAIN.M:"
check "kirn did not run: no listing, no file left but the build record" \
    eval '(cd sub && files_are ".MAIN.M.mkbas-build/MAIN.M/")'

begin "kirn error in the structured source that wode made"
mkdir "my prog"
write_dos "my prog/LIB.ML" 'macro open' 'when [1] > 1' 'endm'
# shellcheck disable=SC2016 # a macro call, not a variable
write_dos "my prog/MAIN.M" 'library LIB' 'prog' '$open x' 'PRINT x' 'pend'
run "my prog/MAIN"
check "exit status 1" [ "$status" -eq 1 ]
check "nothing on standard output" [ -z "$console" ]
check "the error points at the macro body's line" points_at "my prog/LIB.ML" 2 "when [1] > 1"
check "a note names the call" \
    has_line "$errors" "my prog/MAIN.M:3: note: in expansion of macro 'open'"
check "no diagnostic names the structured source" lacks "$errors" "MAIN.P"
check "the summary names the macro source" \
    has_line "$errors" "my prog/MAIN.M: 1 error: no output written"
check "the listing, no structured source, no output" \
    eval '(cd "my prog" && files_are ".MAIN.M.mkbas-build/LIB.ML/MAIN.E/MAIN.M/")'
run --keep "my prog/MAIN"
check "with --keep: status 1 again" [ "$status" -eq 1 ]
check "with --keep: the error points into the kept source" \
    points_at "my prog/MAIN.P" 2 "when x > 1"

begin "a library macro missing its endm"
# The endm of check closes money, whose expansion then defines check from
# the lines after the call: the rest of the program, pend included.
# shellcheck disable=SC2016 # macro calls and a format, not variables
write_dos LIB.ML 'macro money' 'PRINT USING "$$#.##"; [1]' 'macro check' \
    'IF [1] < 0 THEN PRINT "NEGATIVE"' 'endm'
# shellcheck disable=SC2016 # a macro call, not a variable
write_dos MAIN.M 'library LIB' 'prog' '$money 5' 'PRINT "AFTER"' 'pend'
run MAIN.M
check "exit status 1" [ "$status" -eq 1 ]
check "nothing on standard output" [ -z "$console" ]
check "the error points at the macro line in the body" points_at LIB.ML 3 "macro check"
check "a note names the call" has_line "$errors" "MAIN.M:3: note: in expansion of macro 'money'"
check "the warning asks for the endm of money" \
    has_line "$errors" "LIB.ML:1: note: macro 'money' begins here: is its 'endm' missing?"
check "wode's summary" has_line "$errors" "MAIN.M: 1 error, 1 warning: no output written"
check "no structured source, no BASIC" files_are ".MAIN.M.mkbas-build/LIB.ML/MAIN.M/"

begin "warnings named off by -Wno-ID, of both programs"
write_dos MAIN.M 'prog' 'endm' '?X' 'pend'
run MAIN.M
check "both warned of" same_text "$errors" \
    "MAIN.M:2: warning: 'endm' outside a macro definition is taken as a plain line
MAIN.M:3: warning: a line of one or two characters is dropped: '?X' is not translated"
run -Wno-stray-endm MAIN.M
check "wode's named off" same_text "$errors" \
    "MAIN.M:3: warning: a line of one or two characters is dropped: '?X' is not translated"
run -Wno-short-line -Wno-stray-endm -Werror MAIN.M
check "with both off, -Werror finds nothing" [ "$status" -eq 0 ] && [ -z "$errors" ]
# The summary after kirn's errors counts every warning shown, wode's too.
write_dos MAIN.M 'endm' '?X' 'when x'
run MAIN.M
check "the summary counts both programs' warnings" \
    [ "$(tail -n 1 <<<"$errors")" = "MAIN.M: 1 error, 2 warnings: no output written" ]

begin "kirn error, with a structured source of the user's of that name"
write_dos MAIN.M 'prog' 'PRINT 1' 'endw' 'pend'
write_dos MAIN.P 'PRINT "mine"'
cp MAIN.P mine.P
run MAIN.M
check "exit status 1" [ "$status" -eq 1 ]
check "the error points at the macro source" points_at MAIN.M 3 "endw"
check "the user's MAIN.P unchanged" cmp -s MAIN.P mine.P
check "the listing is MAIN.E" files_are ".MAIN.M.mkbas-build/MAIN.E/MAIN.M/MAIN.P/mine.P/"

begin "errors in include files, one named by its full path"
mkdir sub abs
write_dos abs/ELSEWHERE.INC 'PRINT 0' 'endu'
write_dos sub/PARTS.INC 'PRINT 1' 'PRINT 2' 'endw'
write_dos sub/MAIN.P 'prog' '+PARTS' "+$PWD/abs/ELSEWHERE.INC" 'pend'
run sub/MAIN.P
check "exit status 1" [ "$status" -eq 1 ]
check "a relative include named from here" points_at "sub/PARTS.INC" 3 "endw"
check "a full path as written" contains "$(diagnostics)" $'\n'"$PWD/abs/ELSEWHERE.INC:2: "
check "both counted in the summary" has_line "$errors" "sub/MAIN.P: 2 errors: no output written"
check "the listing, no output, no map" \
    eval '(cd sub && files_are ".MAIN.P.mkbas-build/MAIN.E/MAIN.P/PARTS.INC/")'

begin "an include beside the source wins over one of the current folder"
mkdir sub
write_dos sub/MAIN.P 'prog' '+PARTS' 'pend'
write_dos sub/PARTS.INC 'PRINT "beside"'
write_dos PARTS.INC 'PRINT "here"'
run sub/MAIN.P
check "exit status 0" [ "$status" -eq 0 ]
check "the source's own include" contains "$(unix_text sub/MAIN.BAS)" '1 PRINT "beside"'

begin "missing label in pass two, in the current folder"
write_dos MAIN.P 'PRINT 1' 'GOTO nowhere'
run ./MAIN
check "exit status 1" [ "$status" -eq 1 ]
check "a file of the current folder named as the command line named it" \
    points_at ./MAIN.P 2 "GOTO nowhere"
check "kirn's summary" has_line "$errors" "./MAIN.P: 1 error: no output written"
check "no output, no listing (pass one was clean), no map" files_are ".MAIN.P.mkbas-build/MAIN.P/"

begin "kirn refusing a name keeps nothing"
write_dos MAIN.M 'prog' '+PARTS' 'pend'
write_dos PARTS.INC 'PRINT 1'
cp PARTS.INC parts.copy
run -o PARTS.INC MAIN.M
check "mkbas refuses a file it did not make: status 1" [ "$status" -eq 1 ]
check "mkbas's own message" contains "$errors" "mkbas: PARTS.INC exists and was not written"
run --force -o PARTS.INC MAIN.M
check "exit status 1" [ "$status" -eq 1 ]
check "the refusal, as mkbas's: $errors" \
    [ "$errors" = "mkbas: cannot write the output PARTS.INC: it is an input file" ]
check "the include file unchanged" cmp -s PARTS.INC parts.copy
check "no file left but the build record" files_are ".MAIN.M.mkbas-build/MAIN.M/PARTS.INC/parts.copy/"

# --- A library or an include file leads to its program ------------------

# A program with a library none of whose macros is called and an include
# file of comments only: both are read, so both lead to it.
# shellcheck disable=SC2016 # a macro call, not a variable
write_user() {
    write_dos "$1" 'library LIB' 'library UNUSED' 'prog' '+NOTES' '$hello World' 'pend'
}
library_files() {
    write_dos LIB.ML 'macro hello' 'PRINT "Hello, [1]"' 'endm'
    write_dos UNUSED.ML 'macro other' 'PRINT 2' 'endm'
    write_dos NOTES.INC "' only a comment"
}

begin "a library or an include file with no known program"
library_files
for file in LIB.ML UNUSED.ML NOTES.INC; do
    run "$file"
    check "$file: status 1" [ "$status" -eq 1 ]
    check "$file: says no build that read it is known" has_line "$errors" \
        "mkbas: no build that read $file is known: build the program that uses it once, or name it with -m"
done
check "nothing translated, nothing recorded" files_are "LIB.ML/NOTES.INC/UNUSED.ML/"

begin "each file a program's build read leads to that program"
library_files
write_user MAIN.M
run MAIN
check "the program itself: status 0" [ "$status" -eq 0 ]
check "its build record beside it" test -s .MAIN.M.mkbas-build
for file in LIB.ML UNUSED.ML NOTES.INC; do
    rm -f MAIN.BAS
    run "$file"
    check "$file: status 0" [ "$status" -eq 0 ]
    check "$file: quiet" [ -z "$console$errors" ]
    check "$file: the program is built" same_text "$(unix_text MAIN.BAS)" \
        $'1 PRINT "Hello, World"\n2 END'
done
check "no BASIC of a library or an include" files_are \
    ".MAIN.M.mkbas-build/LIB.ML/MAIN.BAS/MAIN.M/MAIN.MAP/NOTES.INC/UNUSED.ML/"
run --where 1 LIB.ML
check "--where reads the program's map" same_text "$console" \
    "LIB.ML:2"$'\n'"MAIN.M:5: note: in expansion of macro 'hello'"

begin "the record of a failed build leads to the program"
write_dos PARTS.INC 'PRINT 1'
write_dos MAIN.P 'prog' '+PARTS' 'GOTO nowhere' 'pend'
run MAIN.P
check "the build fails" [ "$status" -eq 1 ]
run PARTS.INC
check "the include builds the program again: status 1" [ "$status" -eq 1 ]
check "the program's errors" points_at MAIN.P 3 "GOTO nowhere"
write_dos MAIN.P 'prog' '+PARTS' 'pend'
run PARTS.INC
check "once mended: status 0" [ "$status" -eq 0 ]
check "the program is built" same_text "$(unix_text MAIN.BAS)" $'1 PRINT 1\n2 END'

begin "a structured source that another program includes leads to it"
write_dos MAIN.P 'prog' '+PART.P' 'pend'
write_dos PART.P 'PRINT 7'
run MAIN.P
run PART.P
check "status 0" [ "$status" -eq 0 ]
check "the program that includes it is built, not the part" \
    eval '[ -f MAIN.BAS ] && [ ! -e PART.BAS ]'

begin "two programs read a library: -m names one"
library_files
write_user ONE.M
write_user TWO.M
write_dos THIRD.P 'PRINT 3'
run ONE
run TWO
rm ONE.BAS TWO.BAS
run LIB.ML
check "status 1" [ "$status" -eq 1 ]
check "names the choice" has_line "$errors" \
    "mkbas: LIB.ML is read by 2 programs: name the one to build with -m"
check "a note for each" same_text "$(grep ': note: ' <<<"$errors")" \
    "ONE.M: note: its last build read LIB.ML"$'\n'"TWO.M: note: its last build read LIB.ML"
check "nothing built" files_are ".ONE.M.mkbas-build/.TWO.M.mkbas-build/LIB.ML/NOTES.INC/ONE.M/ONE.MAP/THIRD.P/TWO.M/TWO.MAP/UNUSED.ML/"
run --main= LIB.ML
check "an empty --main= is none: the choice again" contains "$errors" "LIB.ML is read by 2 programs"
run --main=TWO LIB.ML
check "--main=TWO: status 0" [ "$status" -eq 0 ]
check "TWO built alone" eval '[ -f TWO.BAS ] && [ ! -e ONE.BAS ]'
run -m THIRD.P LIB.ML
check "-m a program that does not read it: status 1" [ "$status" -eq 1 ]
check "says so" has_line "$errors" "mkbas: THIRD.P does not read LIB.ML"
run -m NOSUCH LIB.ML
check "-m a program that is not there: status 1" [ "$status" -eq 1 ]
check "says which" contains "$errors" "cannot find NOSUCH.M or NOSUCH.P"

begin "a library in another folder, a record moved with its tree"
mkdir -p tree/src tree/lib
# shellcheck disable=SC2016 # a macro call, not a variable
write_dos tree/src/MAIN.M 'library UTIL' 'prog' '$util' 'pend'
write_dos tree/lib/UTIL.ML 'macro util' 'PRINT 9' 'endm'
cd tree || exit 2
run -I lib src/MAIN
check "built from the top of the tree" [ "$status" -eq 0 ]
cd .. && mv tree moved && cd moved || exit 2
rm src/MAIN.BAS
run -I lib lib/UTIL.ML
check "from the top of the moved tree, the library builds the program" [ "$status" -eq 0 ]
check "its BASIC written" [ -f src/MAIN.BAS ]
cd src || exit 2
write_dos MAIN.M 'prog' 'PRINT 0' 'pend'
run MAIN
cd .. || exit 2
run -I lib lib/UTIL.ML
check "rebuilt without the library elsewhere: the record at the top is stale" \
    [ "$status" -eq 1 ]
check "says how it was found stale" has_line "$errors" \
    ".src%2FMAIN.M.mkbas-build: note: stale, ignored: the last build of src/MAIN.M did not read lib/UTIL.ML"

begin "a build elsewhere leaves no record where mkbas started"
mkdir -p here away sub
write_dos away/MAIN.P 'PRINT 1'
cd here || exit 2
run ../away/MAIN.P
check "a program outside the folder: status 0" [ "$status" -eq 0 ]
check "nothing written in the folder" files_are ""
cd .. || exit 2
write_dos sub/MAIN.P 'PRINT 1' '+PARTS'
write_dos sub/PARTS.INC 'PRINT 2'
run sub/MAIN.P
check "a program reading its own folder only: status 0" [ "$status" -eq 0 ]
check "its record beside it, no copy here" files_are "away/here/sub/"
run sub/PARTS.INC
check "its include still leads to it" [ "$status" -eq 0 ]

begin "the record of a program that is gone is stale"
library_files
write_user MAIN.M
run MAIN
rm MAIN.M
run LIB.ML
check "status 1" [ "$status" -eq 1 ]
check "no build known" contains "$errors" "no build that read LIB.ML is known"
check "the stale record named" has_line "$errors" \
    ".MAIN.M.mkbas-build: note: stale, ignored: MAIN.M is gone"

begin "a user's file of a record's name stays"
write_dos MAIN.P 'PRINT 1'
printf 'mine\n' >.MAIN.P.mkbas-build
run MAIN.P
check "status 0" [ "$status" -eq 0 ]
check "says the build is not recorded there" has_line "$errors" \
    "mkbas: .MAIN.P.mkbas-build is not a build record of mkbas: left as it is, and this build not recorded there"
check "the file unchanged" same_text "$(cat .MAIN.P.mkbas-build)" mine

# --- Refusals of mkbas ----------------------------------------------------

begin "LF-only source read with Unix line ends"
printf 'prog\nPRINT 1\npend\n' >UNIX.P
cp UNIX.P copy
run UNIX
check "status 0" [ "$status" -eq 0 ]
printf '1 PRINT 1\r\n2 END\r\n\032' >want
check "each LF ends a line" cmp -s UNIX.BAS want
check "source unchanged" cmp -s UNIX.P copy
check "the map has Unix line ends" bash -c '! grep -q $'"'"'\r'"'"' UNIX.MAP'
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
check "explains the line ends" contains "$errors" \
    "MIXED.P mixes DOS line ends (CR LF) with Unix ones (LF)"
# The conversion the refusal suggests, run on a file of each kind, leaves
# CR LF lines that mkbas takes, each line as it was meant.
convert=$(sed -n 's/^mkbas: convert it.*, or \(sed .*\) FILE$/\1/p' <<<"$errors")
check "the refusal gives a command: $errors" [ -n "$convert" ]
printf 'PRINT 1\r\nPRINT 2\nPRINT 3\r\n' >MIXED.P
printf 'PRINT 1\r\nPRINT 2\r\nPRINT 3\r\n' >DOS.P
printf 'PRINT 1\nPRINT 2\nPRINT 3\n' >UNIX.P
printf 'PRINT 1\r\nPRINT 2\nPRINT 3' >TAIL.P
printf 'PRINT 1\r\nPRINT 2\r\nPRINT 3\r\n' >want
printf 'PRINT 1\r\nPRINT 2\r\nPRINT 3\r' >want-tail
for kind in MIXED DOS UNIX TAIL; do
    bash -c "$convert $kind.P"
    expected=want
    [ "$kind" != TAIL ] || expected=want-tail
    check "$kind.P: CR LF lines after the conversion" cmp -s "$kind.P" "$expected"
    run "$kind"
    check "$kind.P: taken afterwards" [ "$status" -eq 0 ]
done

begin "outputs naming the source are refused"
write_dos MAIN.P 'PRINT 1'
write_dos PROG.MAP 'PRINT 1'
cp MAIN.P copy
cp PROG.MAP map.copy
run -o MAIN.P MAIN.P
check "status 1" [ "$status" -eq 1 ]
check "says why" contains "$errors" "cannot write the output MAIN.P: it is an input file"
check "source unchanged" cmp -s MAIN.P copy
run -o PROG PROG.MAP
check "a map that would replace the source: status 1" [ "$status" -eq 1 ]
check "says so" contains "$errors" "the map PROG.MAP would replace the source"
check "that source unchanged" cmp -s PROG.MAP map.copy
run --deps MAIN.P MAIN.P
check "a rule that would replace the source: status 1" [ "$status" -eq 1 ]
check "source unchanged again" cmp -s MAIN.P copy
run -o OUT.MAP MAIN.P
check "a map that would replace the BASIC: status 1" [ "$status" -eq 1 ]
check "says so" contains "$errors" "the map OUT.MAP would replace the BASIC"
run --deps MAIN.MAP MAIN.P
check "a rule that would replace the map: status 1" [ "$status" -eq 1 ]
check "nothing written" files_are "MAIN.P/PROG.MAP/copy/map.copy/"

begin "products that the translation reads are refused"
write_dos MAIN.P 'prog' '+MAIN.MAP' '+PARTS' 'pend'
write_dos MAIN.MAP 'PRINT 1'
write_dos PARTS.INC 'PRINT 2'
cp MAIN.MAP map.copy
run --force MAIN.P
check "an include of the map: status 1" [ "$status" -eq 1 ]
check "says so" same_text "$errors" "mkbas: the map MAIN.MAP would replace a file the translation reads"
check "the map unchanged" cmp -s MAIN.MAP map.copy
write_dos MAIN.P 'prog' '+PARTS' 'pend'
cp PARTS.INC parts.copy
run --force --deps PARTS.INC MAIN.P
check "a rule over an include: status 1" [ "$status" -eq 1 ]
check "says so" same_text "$errors" "mkbas: the rule PARTS.INC would replace a file the translation reads"
check "the include unchanged" cmp -s PARTS.INC parts.copy
check "nothing written but the record" \
    files_are ".MAIN.P.mkbas-build/MAIN.MAP/MAIN.P/PARTS.INC/map.copy/parts.copy/"

# Standard input is read as the other programs read it, its language told
# by its text, and translated to standard output; -o - and a device named
# with -o take the BASIC as they are, without a map, and -o names a file as
# given.
begin "standard input, standard output and -o as given"
# run_input TEXT ARGUMENTS...: runs mkbas with TEXT on standard input.
run_input() {
    local text=$1
    shift
    console=$(printf '%b' "$text" | "$mkbas" "$@" 2>"$scratch/stderr")
    status=$?
    errors=$(cat "$scratch/stderr")
}
run_input 'prog\r\nGOSUB hi\r\npend\r\nproc hi\r\nPRINT 1\r\nendp\r\n' -
check "a structured source: status 0: $errors" [ "$status" -eq 0 ]
check "its BASIC on standard output" same_text "$(unix_text <(printf '%s' "$console"))" \
    "1 GOSUB 4 "$'\n'"2 END"$'\n'"3   'hi"$'\n'"4 PRINT 1"$'\n'"5 RETURN"
# shellcheck disable=SC2016 # a macro call, not a variable
run_input 'macro hi\r\nPRINT "HI"\r\nendm\r\n$hi\r\n' -
check "a macro source: status 0: $errors" [ "$status" -eq 0 ]
check "its macros expanded" same_text "$(unix_text <(printf '%s' "$console"))" '1 PRINT "HI"'
run_input 'when x\r\n' -
check "an error: status 1" [ "$status" -eq 1 ]
check "named from standard input" same_text "$errors" \
    "-:1: error: 'when' is never closed: 'endw' missing"$'\n'"-: 1 error: no output written"
check "no file written, no listing, no record" files_are ""
write_dos MAIN.P 'PRINT 1'
run -o - MAIN.P
check "-o -: status 0" [ "$status" -eq 0 ]
check "-o -: the BASIC on standard output" same_text "$(unix_text <(printf '%s' "$console"))" \
    "1 PRINT 1"
check "-o -: no map" files_are ".MAIN.P.mkbas-build/MAIN.P/"
mkfifo OUT.PIPE
timeout 10 cat OUT.PIPE >piped &
run -o OUT.PIPE MAIN.P
wait
check "-o a pipe: status 0" [ "$status" -eq 0 ]
check "-o a pipe: the BASIC through it" same_text "$(unix_text piped)" "1 PRINT 1"
check "-o a pipe: no map" files_are ".MAIN.P.mkbas-build/MAIN.P/OUT.PIPE/piped/"
if [ ! -e OUT.MAP ]; then # else the next would make a map in /dev
    console=$("$mkbas" -o /dev/stdout MAIN.P 2>"$scratch/stderr" | cat)
    check "-o /dev/stdout, a pipe: the BASIC there" same_text \
        "$(unix_text <(printf '%s' "$console"))" "1 PRINT 1"
    check "and nothing said: $(cat "$scratch/stderr")" [ ! -s "$scratch/stderr" ]
fi
# /dev/stdout that a shell led to a file: the BASIC there, and no map in /dev.
"$mkbas" -o /dev/stdout MAIN.P >shown.txt 2>"$scratch/stderr"
check "-o /dev/stdout to a file: status 0: $(cat "$scratch/stderr")" [ $? -eq 0 ]
check "the BASIC in that file" same_text "$(unix_text shown.txt)" "1 PRINT 1"
check "no map in /dev" [ ! -e /dev/stdout.MAP ]
rm -f /dev/stdout.MAP shown.txt
errors=$(timeout 10 "$mkbas" --run -o OUT.PIPE MAIN.P 2>&1)
check "--run with a pipe: status 1" [ $? -eq 1 ]
check "says why" same_text "$errors" \
    "mkbas: OUT.PIPE is no file: --run and --where need the BASIC and its map"
rm OUT.PIPE piped
mkdir OUT
run -o OUT MAIN.P
check "-o FOLDER: status 1" [ "$status" -eq 1 ]
check "-o FOLDER: as the manual says" same_text "$errors" \
    "mkbas: OUT is a folder; name the output file"
run -o GAME MAIN.P
check "-o GAME: status 0" [ "$status" -eq 0 ]
check "-o GAME: GAME as named, and its map" \
    files_are ".MAIN.P.mkbas-build/GAME/GAME.MAP/MAIN.P/OUT/"

# --- Products: the files mkbas may replace ---------------------------------

# Each row: files to lay out (NAME=LINE;LINE, blank-separated), the command
# line, and the file that must stay as it was. A file of a product's name
# that no map names as made from this source is refused, with one line that
# names it and the ways out.
begin "files mkbas did not make are refused"
while IFS='|' read -r layout arguments kept; do
    rm -rf ./* && mkdir -p sub
    for file in $layout; do
        IFS=';' read -r -a lines <<<"${file#*=}"
        write_dos "${file%%=*}" "${lines[@]//_/ }"
    done
    cp "$kept" kept.copy
    # shellcheck disable=SC2086 # the table's arguments are separate words
    run $arguments
    check "'$arguments': status 1" [ "$status" -eq 1 ]
    check "'$arguments': one line naming $kept and the ways out" same_text "$errors" \
        "mkbas: $kept exists and was not written from ${arguments##* }: name another output with -o, or replace it with --force"
    check "'$arguments': $kept unchanged" cmp -s "$kept" kept.copy
done <<'END'
HAMMU.BAS=10_PRINT_1 HAMMU.P=PRINT_1|HAMMU.P|HAMMU.BAS
HAMMU.MAP={"format":"line-map","output":"HAMMU.P","program":"bas2p","version":1} HAMMU.P=PRINT_1|HAMMU.P|HAMMU.MAP
PROG.M=prog;pend PROG.P=PRINT_"mine"|-k PROG.M|PROG.P
sub/OUT.BAS=10_END A.P=PRINT_1|-o sub/OUT.BAS A.P|sub/OUT.BAS
END
# The same source translated again replaces what it made; another source
# does not, even through the same output name.
rm -rf ./* && mkdir sub
write_dos A.P 'PRINT 1'
write_dos B.P 'PRINT 2'
run -o sub/OUT.BAS A.P
check "a first translation: status 0" [ "$status" -eq 0 ]
write_dos A.P 'PRINT 3'
run -o sub/OUT.BAS A.P
check "the same source again: status 0" [ "$status" -eq 0 ]
check "its own BASIC replaced" same_text "$(unix_text sub/OUT.BAS)" "1 PRINT 3"
run -o sub/OUT.BAS B.P
check "another source through the same name: status 1" [ "$status" -eq 1 ]
check "the other source's BASIC stays" same_text "$(unix_text sub/OUT.BAS)" "1 PRINT 3"
check "says which file" contains "$errors" "sub/OUT.BAS exists and was not written from B.P"
run --force -o sub/OUT.BAS B.P
check "--force replaces it: status 0" [ "$status" -eq 0 ]
check "with the other source's BASIC" same_text "$(unix_text sub/OUT.BAS)" "1 PRINT 2"

begin "the stem ends at the last dot"
write_dos GAME.V1.P 'PRINT 1'
write_dos GAME.V2.P 'PRINT 2'
run GAME.V1.P && run GAME.V2.P
check "two programs: status 0" [ "$status" -eq 0 ]
check "GAME.V1.BAS" same_text "$(unix_text GAME.V1.BAS)" "1 PRINT 1"
check "GAME.V2.BAS" same_text "$(unix_text GAME.V2.BAS)" "1 PRINT 2"
check "and a map of each" files_are ".GAME.V1.P.mkbas-build/.GAME.V2.P.mkbas-build/GAME.V1.BAS/GAME.V1.MAP/GAME.V1.P/GAME.V2.BAS/GAME.V2.MAP/GAME.V2.P/"

begin "the structured source that -k keeps is replaced by the next run"
write_dos MAIN.M 'prog' 'PRINT 1' 'pend'
run -k MAIN.M
check "first run: status 0" [ "$status" -eq 0 ]
write_dos MAIN.M 'prog' 'GOTO nowhere' 'pend'
run -k MAIN.M
check "a failed run: status 1" [ "$status" -eq 1 ]
check "keeps MAIN.P, where its error points" points_at MAIN.P 2 "GOTO nowhere"
check "its BASIC gone" files_are ".MAIN.M.mkbas-build/MAIN.M/MAIN.MAP/MAIN.P/"
run --where 1 MAIN.M
check "--where then: status 1" [ "$status" -eq 1 ]
check "finds no program" contains "$errors" "no program MAIN.BAS: translate MAIN.M first"
write_dos MAIN.M 'prog' 'PRINT 2' 'pend'
run -k MAIN.M
check "the run after the fix: status 0" [ "$status" -eq 0 ]
check "MAIN.P made again" contains "$(unix_text MAIN.P)" "PRINT 2"

begin "a map and BASIC of an earlier version are replaced once"
write_dos MAIN.P 'PRINT 1'
write_dos MAIN.BAS '1 PRINT 0'
printf '%s\n' '{"format":"line-map","output":"MAIN.BAS","program":"mkbas","version":1}' \
    '{"from":[{"file":"MAIN.P","line":1}],"line":1}' >MAIN.MAP
run --where 1 MAIN.P
check "--where refuses the old map: status 1" [ "$status" -eq 1 ]
check "says to translate again" contains "$errors" \
    "MAIN.MAP was written by an earlier version: translate MAIN.P again"
run MAIN.P
check "the translation replaces both: status 0" [ "$status" -eq 0 ]
check "the new BASIC" same_text "$(unix_text MAIN.BAS)" "1 PRINT 1"

begin "a failed translation removes only what this source made"
write_dos HAMMU.BAS '10 PRINT "the original"'
cp HAMMU.BAS original.copy
write_dos HAMMU.P 'GOTO nowhere'
run --force HAMMU.P
check "a missing label: status 1" [ "$status" -eq 1 ]
check "the user's HAMMU.BAS stays, --force or not" cmp -s HAMMU.BAS original.copy
write_dos MAIN.P 'PRINT 1'
run MAIN.P
write_dos MAIN.P 'GOTO nowhere'
run MAIN.P
check "its own older BASIC goes: status 1" [ "$status" -eq 1 ]
check "and the map goes with it" files_are ".HAMMU.P.mkbas-build/.MAIN.P.mkbas-build/HAMMU.BAS/HAMMU.P/MAIN.P/original.copy/"
run --where 1 MAIN.P
check "--where after the failed run: status 1" [ "$status" -eq 1 ]
check "finds no map" contains "$errors" "no map MAIN.MAP: translate MAIN.P first"

begin "--where refuses a map older than a file it names"
write_dos MAIN.P 'prog' '+PARTS' 'pend'
write_dos PARTS.INC 'PRINT 1'
run MAIN.P
touch -d '+1 second' PARTS.INC
run --where 1 MAIN.P
check "an include changed since: status 1" [ "$status" -eq 1 ]
check "names it" contains "$errors" "MAIN.MAP is older than PARTS.INC: translate MAIN.P again"
write_dos MAIN.P 'prog' '+PARTS' 'endw' 'pend'
run MAIN.P
check "errors in pass one leave the older BASIC and map" files_are ".MAIN.P.mkbas-build/MAIN.BAS/MAIN.E/MAIN.MAP/MAIN.P/PARTS.INC/"
run --where 1 MAIN.P
check "which --where refuses: status 1" [ "$status" -eq 1 ]
check "names the source" contains "$errors" "MAIN.MAP is older than MAIN.P"

begin "--where for an imported program gives the line it was imported from"
write_dos OLD.BAS '10 PRINT 1:PRINT 2' '20 GOTO 20'
write_dos OLD.P 'PRINT 1: |' 'PRINT 2' 'L20:' 'GOTO L20'
# bas2p's map of the import, as it writes it beside OLD.P.
printf '%s\n' \
    '{"format":"line-map","output":"OLD.P","products":["OLD.P","OLD.IMAP"],"program":"bas2p","source":"OLD.BAS","version":2}' \
    '{"from":[{"basic":10,"file":"OLD.BAS","line":1}],"line":1}' \
    '{"from":[{"basic":10,"file":"OLD.BAS","line":1}],"line":2}' \
    '{"from":[{"basic":20,"file":"OLD.BAS","line":2}],"line":3}' \
    '{"from":[{"basic":20,"file":"OLD.BAS","line":2}],"line":4}' >OLD.IMAP
run -o NEW OLD.P
check "the import translates: status 0" [ "$status" -eq 0 ]
while IFS='|' read -r line expected; do
    run --where "$line" -o NEW OLD.P
    check "--where $line: status 0" [ "$status" -eq 0 ]
    check "--where $line" same_text "$console" "${expected//;/$'\n'}"
done <<'END'
3|OLD.P:4;OLD.BAS:2: note: line 20 of the imported program
1|OLD.P:1;OLD.BAS:1: note: line 10 of the imported program;OLD.P:2: note: joined into BASIC line 1 too;OLD.BAS:1: note: line 10 of the imported program
END
write_dos OLD.P 'PRINT 0' 'PRINT 1: |' 'PRINT 2' 'L20:' 'GOTO L20'
touch -d '-1 minute' OLD.IMAP
run -o NEW OLD.P
run --where 4 -o NEW OLD.P
check "edited after the import: status 0" [ "$status" -eq 0 ]
check "the map of the import is not believed" same_text "$console" \
    "OLD.P:5"$'\n'"OLD.IMAP: note: older than OLD.P: the imported line is not known"
printf 'not a map\n' >OLD.IMAP
run --where 4 -o NEW OLD.P
check "a map of the import that does not read: status 0" [ "$status" -eq 0 ]
check "says so after the place" same_text "$(sed -n 1p <<<"$console")/$(sed -n 2p <<<"$console" |
    cut -c 1-32)" "OLD.P:5/OLD.IMAP: note: not read: line 1"

begin "names in a map are relative to its folder"
mkdir t2
write_dos t2/MAIN.P 'PRINT 1' 'PRINT 2'
run t2/MAIN.P
check "status 0" [ "$status" -eq 0 ]
check "the header names the source and the products from t2" \
    same_text "$(head -1 t2/MAIN.MAP)" \
    '{"format":"line-map","output":"MAIN.BAS","products":["MAIN.BAS","MAIN.MAP"],"program":"mkbas","source":"MAIN.P","version":2}'
run --where 2 t2/MAIN.P
check "--where from outside" same_text "$console" "t2/MAIN.P:2"
console=$(cd t2 && "$mkbas" --where 2 MAIN.P)
check "--where from inside" same_text "$console" "MAIN.P:2"
(cd t2 && "$mkbas" MAIN.P)
check "translated again from inside: status 0" [ $? -eq 0 ]

# The name is near the longest a folder takes; staging it must still fit.
begin "an output name of 250 bytes"
write_dos MAIN.P 'PRINT 1'
long=$(printf 'N%.0s' {1..246})
run -o "$long.BAS" MAIN.P
check "status 0" [ "$status" -eq 0 ]
check "the BASIC and its map" files_are ".MAIN.P.mkbas-build/MAIN.P/$long.BAS/$long.MAP/"

# A product that cannot be written leaves every older product as it was:
# none is renamed into place before all are written.
begin "products are kept together or not at all"
write_dos MAIN.P 'PRINT 1'
run MAIN.P
cp MAIN.BAS bas.copy
cp MAIN.MAP map.copy
write_dos MAIN.P 'PRINT 2'
touch -d '-1 minute' MAIN.P
while IFS='|' read -r what arguments; do
    # shellcheck disable=SC2086 # the table's arguments are separate words
    run $arguments MAIN.P
    check "$what: status 2" [ "$status" -eq 2 ]
    check "$what: the older BASIC stays" cmp -s MAIN.BAS bas.copy
    check "$what: the older map stays" cmp -s MAIN.MAP map.copy
done <<'END'
a rule in a missing folder|--deps nosuch/MAIN.d
a rule on a full device|--deps /dev/full
END
mv MAIN.MAP map.file && mkdir MAIN.MAP
run --force MAIN.P
check "a folder of the map's name: status 2" [ "$status" -eq 2 ]
check "a folder of the map's name: the older BASIC stays" cmp -s MAIN.BAS bas.copy
rmdir MAIN.MAP && ln -s /dev/full MAIN.MAP
run --force MAIN.P
check "a map on a full device: status 2" [ "$status" -eq 2 ]
check "a map on a full device: the older BASIC stays" cmp -s MAIN.BAS bas.copy

begin "command line"
write_dos MAIN.P 'PRINT 1'
run --help
check "--help: status 0" [ "$status" -eq 0 ]
check "--help shows the usage" contains "$console" "usage: mkbas [options] SOURCE"
run --version
check "--version: status 0" [ "$status" -eq 0 ]
while IFS='|' read -r arguments message; do
    # shellcheck disable=SC2086 # the table's arguments are separate words
    run $arguments
    check "'$arguments': status 2" [ "$status" -eq 2 ]
    check "'$arguments': $message" contains "$errors" "$message"
done <<'END'
|mkbas: error: no source
MAIN.P MAIN.P|one source at a time, not 2
-x MAIN.P|unknown option -x
--bogus MAIN.P|unknown option --bogus
-Wno-bogus MAIN.P|unknown option -Wno-bogus
MAIN.P -o|option -o needs a value
MAIN.P --output|option --output needs a value
--where x MAIN.P|--where needs a BASIC line number, not 'x'
-i IN MAIN.P|-i and --interpreter go with --run
MAIN.P -- -q|words after the source are for the interpreter, with --run
--run -o - MAIN.P|--run runs the BASIC from a file: name one with -o
--run -|--run runs the BASIC from a file: name one with -o
--where 1 -o - MAIN.P|--where reads the map beside the BASIC, and standard output has none
--deps D -|--deps needs an output file, not standard output
-k -|-k keeps the structured source beside the source, and standard input has none
-m MAIN.P -|-m names the program of a library or an include file, not of standard input
--run --deps - MAIN.P|--deps and the program that --run runs cannot both use standard output
--lsp -m MAIN|--lsp takes no source and no other action
END
run NOSUCH
check "a source that does not exist: status 1" [ "$status" -eq 1 ]
check "names both tries" contains "$errors" "cannot find NOSUCH.M or NOSUCH.P"
run --where 1 MAIN.P
check "--where without a map: status 1" [ "$status" -eq 1 ]
check "says to translate first" contains "$errors" "no map MAIN.MAP: translate MAIN.P first"
check "no file created by the refusals" files_are "MAIN.P/"

summary
