#!/usr/bin/env bash
# mkbas --run on the real interpreter, pcbasic: a runtime error inside a
# macro from a library and one in an include file are shown at the lines
# written, with the chain of macro calls; a program that reads input runs
# with -i; a translation that fails runs nothing, not even an older BASIC.
# An error in a program bas2p imported names its numbered line too.
# Fake interpreters show what mkbas hands an interpreter (pcbasic's command
# as the manual page shows it) and how it ends.
#
# usage: run_test.sh MKBAS MKBAS-MANUAL-PAGE BAS2P
set -u
# shellcheck source=SCRIPTDIR/../lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

[ $# -eq 3 ] || die 2 "usage: $0 MKBAS MKBAS-MANUAL-PAGE BAS2P"
mkbas=$(realpath "$1")
manual=$(realpath "$2")
bas2p=$(realpath "$3")
require_command pcbasic python3-pcbasic "cannot run the programs"

make_scratch

begin() {
    folder="$scratch/$(printf '%s' "$1" | tr -c 'a-z0-9\n' '_')"
    mkdir -p "$folder"
    cd "$folder" || exit 2
}

# Runs mkbas from the current folder; sets status, output (standard
# output, CR removed) and errors (standard error).
run() {
    "$mkbas" "$@" >"$scratch/stdout" 2>"$scratch/stderr" </dev/null
    status=$?
    output=$(tr -d '\r' <"$scratch/stdout")
    errors=$(cat "$scratch/stderr")
}

same_text() {
    [ "$1" = "$2" ] || {
        printf 'expected:\n%s\ngot:\n%s\n' "$2" "$1"
        false
    }
}

# --- Runtime errors, mapped back ---------------------------------------------

begin "an illegal function call inside a macro from a library"
mkdir game
# shellcheck disable=SC2016 # macro calls start with a $, not a variable
write_dos game/MATH.ML 'macro root' 'PRINT "ROOT OF [1]"' 'PRINT SQR([1])' 'endm' \
    'macro roots' '$root [1]' '$root [2]' 'endm'
# shellcheck disable=SC2016 # macro calls start with a $, not a variable
write_dos game/MAIN.M 'library MATH' 'prog' 'PRINT "START"' '$roots 4, -1' \
    'PRINT "NOT REACHED"' 'pend'
run --run game/MAIN
check "exit status 3" [ "$status" -eq 3 ]
check "the program's output passed on, the interpreter's report last" \
    same_text "${output%$'\xc2\xa0'}" 'START
ROOT OF 4
 2 
ROOT OF -1
Illegal function call in 5'
check "the error at the library line, through both calls" same_text "$errors" \
    "game/MATH.ML:3: runtime error: Illegal function call (BASIC line 5)
game/MATH.ML:7: note: in expansion of macro 'root'
game/MAIN.M:4: note: in expansion of macro 'roots'"

begin "an illegal function call in an include file"
write_dos PARTS.INC 'PRINT "IN PARTS"' 'PRINT LOG(0)'
write_dos MAIN.P 'prog' 'PRINT "MAIN"' '+PARTS' 'pend'
run --run MAIN
check "exit status 3" [ "$status" -eq 3 ]
check "the error at the include's line" same_text "$errors" \
    "PARTS.INC:2: runtime error: Illegal function call (BASIC line 3)"

begin "a joined line names its parts"
write_dos MAIN.P 'X = 1 |' 'Y = 0 |' 'PRINT X / Y; SQR(-1)'
run --run MAIN
check "exit status 3" [ "$status" -eq 3 ]
check "the first part, then the other parts as notes" same_text "$errors" \
    "MAIN.P:1: runtime error: Illegal function call (BASIC line 1)
MAIN.P:2: note: joined into BASIC line 1 too
MAIN.P:3: note: joined into BASIC line 1 too"

begin "--crunch: an error in a line the crunch joined names its parts"
write_dos MAIN.P "' set up" 'X = 1' 'PRINT "A"' 'PRINT SQR(-X)' 'PRINT "NOT REACHED"'
run --crunch --run MAIN
check "exit status 3" [ "$status" -eq 3 ]
check "the joined line's parts, first to last" same_text "$errors" \
    "MAIN.P:2: runtime error: Illegal function call (BASIC line 1)
MAIN.P:3: note: joined into BASIC line 1 too
MAIN.P:4: note: joined into BASIC line 1 too
MAIN.P:5: note: joined into BASIC line 1 too"

begin "crunched, numbered by ten and tokenized, a program runs as written"
# The shipping options together: the lines joined, numbered 10, 20, ...,
# written as the interpreter's own file, and an error still found at the
# source line that made it.
# shellcheck disable=SC2016 # macro calls start with a $, not a variable
write_dos MAIN.M 'macro twice' 'PRINT "[1]"; [1] * 2' 'endm' 'prog' "' counts" 'RESTORE values' \
    'GOSUB show' '$twice 21' 'FOR I = 1 TO 3: ? I;: NEXT' 'PRINT' 'PRINT SQR(-1)' 'pend' 'show:' \
    'READ A, B' 'PRINT "SHOW"; A + B' 'RETURN' 'values:' 'DATA 3, 4'
run --run MAIN
check "as written: exit status 3" [ "$status" -eq 3 ]
plain=${output%Illegal function call in *}
run --run --crunch --number 10,10 --tokenize MAIN
check "shipped: exit status 3" [ "$status" -eq 3 ]
check "shipped: a tokenized file" [ "$(head -c 1 MAIN.BAS | od -An -tx1)" = " ff" ]
check "shipped: the same output up to the error" same_text "${output%Illegal function call in *}" \
    "$plain"
check "shipped: the error in line 10, among whose parts is its source line" \
    grep -qx "MAIN.M:11: note: joined into BASIC line 10 too" <<<"$errors"

begin "a program numbered by --number runs as numbered 1, 2, 3"
# Jumps, an ON list, RESTORE and a macro's line, then an error in a joined
# line: each reference follows the numbers, and the error is at them.
# shellcheck disable=SC2016 # macro calls start with a $, not a variable
write_dos MAIN.M 'macro twice' 'PRINT "[1]"; [1] * 2' 'endm' 'prog' 'RESTORE values' \
    'GOSUB show' 'ON 2 GOSUB show, total' '$twice 21' 'X = 1 |' 'Y = 0 |' \
    'PRINT X / Y; SQR(-1)' 'pend' 'show:' 'PRINT "SHOW"' 'RETURN' 'total:' 'READ A, B' \
    'PRINT "TOTAL"; A + B' 'RETURN' 'values:' 'DATA 3, 4'
run --run MAIN
check "1, 2, 3: exit status 3" [ "$status" -eq 3 ]
by_one=${output%Illegal function call in 5*}
check "1, 2, 3: the program ran to its error" [ "$by_one" != "$output" ]
for numbers in 10,10 100,5; do
    run --run --number "$numbers" MAIN
    check "$numbers: exit status 3" [ "$status" -eq 3 ]
    first=${numbers%,*}
    error_line=$((first + 4 * ${numbers#*,}))
    check "$numbers: the same output up to the error, at line $error_line" same_text \
        "${output%$'\xc2\xa0'}" "${by_one}Illegal function call in $error_line"
    check "$numbers: the error at the joined line's parts, under its number" same_text \
        "$errors" "MAIN.M:9: runtime error: Illegal function call (BASIC line $error_line)
MAIN.M:10: note: joined into BASIC line $error_line too
MAIN.M:11: note: joined into BASIC line $error_line too"
done

begin "an illegal function call in a program bas2p imported"
write_dos OLD.BAS '10 PRINT "OLD"' '20 X = 1: PRINT LOG(0)' '30 END'
"$bas2p" OLD.BAS 2>"$scratch/stderr"
check "bas2p writes its map beside the import" [ -f OLD.IMAP ]
run --run -o NEW OLD.P
check "exit status 3" [ "$status" -eq 3 ]
check "the error at the structured line, under the old number mkbas keeps" same_text "$errors" \
    "OLD.P:2: runtime error: Illegal function call (BASIC line 20)
OLD.BAS:2: note: line 20 of the imported program"
run --run --no-keep-numbers -o NEW OLD.P
check "--no-keep-numbers: the same error under the new number" same_text "$errors" \
    "OLD.P:2: runtime error: Illegal function call (BASIC line 2)
OLD.BAS:2: note: line 20 of the imported program"
run -o NEW OLD.P
run --where 20 -o NEW OLD.P
check "--where takes the old number" same_text "$(head -1 <<<"$output")" "OLD.P:2"
run -o NEW --keep-numbers NONE.IMAP OLD.P
check "--keep-numbers with a map that is not there: status 2" [ "$status" -eq 2 ]
check "names it" grep -q "NONE.IMAP" "$scratch/stderr"
cp OLD.IMAP OTHER.IMAP
write_dos OTHER.P 'PRINT "OTHER"'
run -o OTHER.BAS OTHER.P
check "a map beside that is of another source is passed over" \
    same_text "$(tr -d '\r\032' <OTHER.BAS)" '1 PRINT "OTHER"'
run -o OTHER.BAS --keep-numbers OTHER.IMAP OTHER.P
check "and refused when named: status 1" [ "$status" -eq 1 ]
check "as the map of another source" same_text "$errors" \
    "mkbas: OTHER.IMAP is the map of OLD.P, not of OTHER.P"
write_dos OLD.P 'PRINT "REWRITTEN"'
run -o NEW.BAS OLD.P
check "a source rewritten since its import is numbered anew" \
    same_text "$status/$(tr -d '\r\032' <NEW.BAS)" '0/1 PRINT "REWRITTEN"'
run -o NEW.BAS --keep-numbers OLD.IMAP OLD.P
check "and refused when its map is named: status 1" [ "$status" -eq 1 ]
check "as none of its lines is in the map" same_text "$errors" \
    "mkbas: OLD.IMAP is the map of another OLD.P: none of the lines it maps is there"

# --- Programs the interpreter did not run -------------------------------------

begin "a program the interpreter did not load or run"
write_dos MAIN.P 'X = 1' 'when X = 1' 'PRINT "A"' 'endw'
run -t --run MAIN
check "-t with --run: a wrong command line" [ "$status" -eq 2 ]
check "says why" grep -q 'does not go with --run' <<<"$errors"
check "nothing translated" [ ! -e MAIN.BAS ]
# Stand-ins named pcbasic hand the real one a program it cannot load: one
# with its first line unnumbered, one that is gone.
real_pcbasic=$(command -v pcbasic)
mkdir unnumbered gone
# shellcheck disable=SC2016 # the stand-in's own variables
printf '#!/bin/sh\nsed -i "1s/^[0-9]* //" "${1#--run=}"\nexec "%s" "$@"\n' "$real_pcbasic" \
    >unnumbered/pcbasic
# shellcheck disable=SC2016 # the stand-in's own variables
printf '#!/bin/sh\nrm "${1#--run=}"\nexec "%s" "$@"\n' "$real_pcbasic" >gone/pcbasic
chmod +x unnumbered/pcbasic gone/pcbasic
while IFS='|' read -r stand_in message; do
    run --run --interpreter="$PWD/$stand_in/pcbasic" MAIN
    check "$stand_in: exit status 3" [ "$status" -eq 3 ]
    check "$stand_in: said at the program" same_text "$errors" \
        "MAIN.BAS: runtime error: the interpreter did not run the program: $message"
done <<'END'
unnumbered|Direct statement in file
gone|Bad file number
END

# --- Input and output ---------------------------------------------------------

begin "a program that reads its input from a file"
write_dos MAIN.P 'INPUT "NAME"; N$' 'INPUT "AGE"; A' 'PRINT "HELLO "; N$; A + 1'
printf 'BOB\n41\n' >answers.txt
run --run -i answers.txt MAIN
check "exit status 0" [ "$status" -eq 0 ]
check "the answers read, the output as the interpreter prints it" same_text "$output" \
    'NAME? BOB
AGE? 41
HELLO BOB 42 '
check "nothing on standard error" [ -z "$errors" ]
run --run MAIN -- --input="$PWD/answers.txt"
check "options after -- reach the interpreter" [ "$status" -eq 0 ]

begin "input that runs out, or cannot be read"
write_dos MAIN.P 'INPUT "NAME"; N$' 'INPUT "AGE"; A' 'PRINT "HELLO "; N$'
printf 'BOB\n' >short.txt
mkdir folder
while IFS='|' read -r case line; do
    case $case in
    short) run --run -i short.txt MAIN ;;
    closed)
        timeout 60 "$mkbas" --run MAIN >"$scratch/stdout" 2>"$scratch/stderr" <&-
        status=$?
        errors=$(cat "$scratch/stderr")
        ;;
    esac
    check "$case input: exit status 3" [ "$status" -eq 3 ]
    check "$case input: said at the INPUT that waits" same_text "$errors" \
        "MAIN.P:$line: runtime error: the program asked for more input than it was given (BASIC line $line)"
done <<'END'
short|2
closed|1
END
run --run -i folder MAIN
check "a folder as the input: exit status 2" [ "$status" -eq 2 ]
check "says so" same_text "$errors" "mkbas: cannot run pcbasic: the input file: Is a directory"
# Reading a process's memory at offset 0 fails as a broken disk does.
run --run -i /proc/self/mem MAIN
check "input that cannot be read: exit status 2" [ "$status" -eq 2 ]
check "says why" same_text "$errors" "mkbas: cannot read the input: Input/output error"
printf 'BOB\n41\n' >answers.txt
"$mkbas" --run -i answers.txt MAIN >/dev/full 2>"$scratch/stderr"
check "output that cannot be written: exit status 2" [ "$?" -eq 2 ]
check "says why" same_text "$(cat "$scratch/stderr")" \
    "mkbas: cannot write the program's output: No space left on device"

begin "a failed translation runs nothing"
printf '#!/bin/sh\necho ran >>"%s/ran"\n' "$PWD" >interpreter
chmod +x interpreter
write_dos MAIN.P 'PRINT "NEW"'
run --run --interpreter="$PWD/interpreter" MAIN
check "a clean translation runs the interpreter" [ -f ran ]
rm ran
write_dos MAIN.P 'when 1' 'PRINT "NEW"'
run --run --interpreter="$PWD/interpreter" MAIN
check "errors: exit status 1" [ "$status" -eq 1 ]
check "the older MAIN.BAS is still there" [ -f MAIN.BAS ]
check "but nothing ran" [ ! -e ran ]
check "the diagnostics are shown" grep -q 'MAIN.P:1: error: ' <<<"$errors"

begin "what another interpreter is handed"
# shellcheck disable=SC2016 # the fake's own variables
printf '#!/bin/sh\nprintf "%%s|" "$(pwd)" "$@"; echo; cat; exit 5\n' >fake
chmod +x fake
mkdir "my prog"
write_dos "my prog/MAIN.P" 'PRINT 1'
printf 'typed\n' >in.txt
# shellcheck disable=SC2016 # a $ the interpreter must get as it is
MKBAS_INTERPRETER=$PWD/fake run --run -i in.txt "my prog/MAIN" -- '-x $HOME' ';'
check "the interpreter's own status passed on" [ "$status" -eq 5 ]
check "run in the program's folder, options, then the program, literally" same_text "$output" \
    "$PWD/my prog|-x \$HOME|;|$PWD/my prog/MAIN.BAS|
typed"
write_dos "my prog/PARTS.INC" 'PRINT 2'
write_dos "my prog/MAIN.P" 'PRINT 1' '+PARTS'
run "my prog/MAIN"
run --run --interpreter="$PWD/fake" "my prog/PARTS.INC"
check "an include file runs the program that reads it" same_text "$output" \
    "$PWD/my prog|$PWD/my prog/MAIN.BAS|"
run --run --interpreter=/nonexistent/basic "my prog/MAIN"
check "an interpreter that is not there: status 127" [ "$status" -eq 127 ]
check "says why" grep -q '^mkbas: cannot run /nonexistent/basic: ' <<<"$errors"

begin "what pcbasic is handed, as the manual page shows it"
mkdir "my prog" shown
# shellcheck disable=SC2016 # the stand-in's own variables
printf '#!/bin/sh\nprintf "%%s|" "$(pwd)" "$@"; echo; od -An -tx1 | tr -s " \\n" " "\n' \
    >shown/pcbasic
chmod +x shown/pcbasic
write_dos "my prog/MAIN.P" 'PRINT 1'
printf 'ab\nc\n' >in.txt
run --run --interpreter="$PWD/shown/pcbasic" -i in.txt "my prog/MAIN" -- -f
# RUNNING's command on one line, its words after the program's name
# joined by |, with the placeholders filled in.
words=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -P-cbou -rLL=300n -rHY=0 "$manual" |
    grep -m 1 '^ *pcbasic --run=' | tr -s ' ' | sed 's/^ pcbasic //; s/ $//; s/ /|/g')
words=${words//folder\/stem.BAS/$PWD/my prog/MAIN.BAS}
words=${words//interpreter-options/-f}
check "the manual page shows the command run" same_text "$(head -n 1 <<<"$output")" \
    "$PWD/my prog|$words|"
# Lone line feeds become CR, the end of a typed line, and a Ctrl-C follows.
check "the keyboard input handed over" same_text "$(tail -n 1 <<<"$output")" \
    " 61 62 0d 63 0d 03 "

begin "an interpreter that ignores stops"
# shellcheck disable=SC2016 # the stand-in's own variables
printf '#!/bin/sh\necho $$ >pid\ntrap "" INT TERM\nwhile :; do sleep 0.1; done\n' >stubborn
chmod +x stubborn
write_dos MAIN.P 'PRINT 1'
# Starts mkbas on the stand-in, sends it the signals once the stand-in
# runs, and waits for it. timeout passes the signals on to mkbas, and ends
# a run that never stops.
stopped_run() {
    rm -f pid
    set -m # a job of its own, so that SIGINT is not ignored in it
    timeout -s KILL 60 "$mkbas" --run --interpreter="$PWD/stubborn" MAIN \
        >/dev/null 2>&1 </dev/null &
    mkbas_pid=$!
    set +m
    for _ in $(seq 300); do [ -s pid ] && break; sleep 0.1; done
    for signal in "$@"; do
        kill -s "$signal" "$mkbas_pid"
        sleep 0.5
    done
    wait "$mkbas_pid"
    status=$?
}
stand_in_gone() {
    [ -s pid ] && ! kill -0 "$(cat pid)" 2>/dev/null
}
while IFS='|' read -r signals expected; do
    # shellcheck disable=SC2086 # one word per signal
    stopped_run $signals
    check "$signals: exit status $expected" [ "$status" -eq "$expected" ]
    check "$signals: the stand-in is gone" stand_in_gone
    kill -KILL "$(cat pid)" 2>/dev/null # left running by a failed run
done <<'END'
INT INT|130
TERM|143
END

summary
