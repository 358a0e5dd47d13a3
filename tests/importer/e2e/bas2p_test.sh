#!/usr/bin/env bash
# bas2p as users run it: the command line, the files it writes or leaves
# alone, its diagnostics, and imports that the real kirn translates and
# pcbasic runs with the output of the original program.
#
# usage: bas2p_test.sh BAS2P KIRN PROGRAMS-FOLDER
set -u
# shellcheck source=SCRIPTDIR/../../lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../lib.sh"

[ $# -eq 3 ] || die 2 "usage: $0 BAS2P KIRN PROGRAMS-FOLDER"
bas2p=$(realpath "$1")
kirn=$(realpath "$2")
programs=$(realpath "$3")
make_scratch
cd "$scratch" || die 2 "cannot enter $scratch"

# run_bas2p ARGUMENTS...: runs bas2p, its status in $status, its output in
# out.txt and err.txt.
run_bas2p() {
    "$bas2p" "$@" >out.txt 2>err.txt
    status=$?
}

# listing NAME LINES...: writes the lines as a listing with CR LF line ends.
listing() {
    local name=$1
    shift
    printf '%s\r\n' "$@" >"$name"
}

test_case="command line"
run_bas2p --help
check "--help ends with 0" [ "$status" -eq 0 ]
check "--help shows the usage" grep -q '^usage: bas2p \[options\] INPUT \[-o OUTPUT\]' out.txt
run_bas2p --version
check "--version" grep -qx 'bas2p 1.0' out.txt
for wrong in "" "--frobnicate OLD.BAS" "--prefix 9X OLD.BAS" "--prefix= OLD.BAS" \
    "-Wall OLD.BAS" "A.BAS B.BAS" "--map - -o - OLD.BAS"; do
    # shellcheck disable=SC2086 # the words of each wrong command line
    run_bas2p $wrong
    check "'$wrong' is a usage error" [ "$status" -eq 2 ]
    check "'$wrong' is one error line and the hint" \
        [ "$(sed -n '1s/^bas2p: error: .*/E/p;2p;3p' err.txt)" = "E
Try 'bas2p --help' for more information." ]
done
run_bas2p NOSUCH
check "a missing input ends with 2" [ "$status" -eq 2 ]
check "a missing input is named" grep -qx 'bas2p: NOSUCH.BAS: no such file' err.txt
# An empty file, a pipe or process substitution is read as it is named,
# and an empty program is refused as empty, whatever its form.
: >EMPTY.BAS
printf '\xff\x00\x00\x1a' >NEW.BAS
for empty in EMPTY.BAS EMPTY NEW.BAS; do
    run_bas2p "$empty"
    check "$empty: an empty program ends with 1" [ "$status" -eq 1 ]
    check "$empty: it is named as empty" grep -q ': error: the program is empty' err.txt
done
run_bas2p <(printf '10 PRINT 1\r\n') -o SUBST.P
check "process substitution is read as named" [ "$status" -eq 0 ]
check "and imported" grep -q '^PRINT 1' SUBST.P
run_bas2p <(:) -o SUBST.P
check "an empty pipe ends with 1" [ "$status" -eq 1 ]
check "it is named as empty, not missing" grep -q ': error: the program is empty' err.txt

test_case="files"
listing OLD.BAS "20 GOTO 10" "10 PRINT 1"
run_bas2p OLD
check "an input without extension is taken with .BAS" [ "$status" -eq 0 ]
check "success is silent" [ ! -s err.txt ]
check "and writes nothing on standard output" [ ! -s out.txt ]
printf 'L10:\r\nPRINT 1\r\nGOTO L10\r\n\x1a' >expected.P
check "OLD.P is written beside it" cmp -s OLD.P expected.P
run_bas2p OLD.BAS -o NEW.P --map NEW.MAP --prefix Line
check "-o, --map and --prefix" [ "$status" -eq 0 ]
printf '%s\n' '{"format":"line-map","output":"NEW.P","products":["NEW.P","NEW.MAP"],"program":"bas2p","source":"OLD.BAS","version":2}' \
    '{"digest":"49fbd29e87157dc4","from":[{"basic":10,"file":"OLD.BAS","line":2}],"line":1}' \
    '{"digest":"b876199d575cb2cb","from":[{"basic":10,"file":"OLD.BAS","line":2}],"line":2}' \
    '{"digest":"64be82b328f5ce49","from":[{"basic":20,"file":"OLD.BAS","line":1}],"line":3}' >expected.MAP
check "the map's bytes, with the digest of each line written" cmp -s NEW.MAP expected.MAP
check "the prefix" grep -q '^GOTO Line10' NEW.P
"$bas2p" - <OLD.BAS >stdout.P 2>err.txt
check "standard input to standard output" cmp -s stdout.P expected.P
run_bas2p - --map - <OLD.BAS
check "the map and the output both on standard output: status 2" [ "$status" -eq 2 ]
check "says so" grep -q '^bas2p: error: --map and the output cannot both go to standard output' err.txt
run_bas2p OLD.BAS -o OLD.BAS
check "the input is never the output" [ "$status" -eq 1 ]
check "the input is kept" [ "$(head -c 10 OLD.BAS)" = "20 GOTO 10" ]

# bas2p's map is written by default, under a name that mkbas never
# writes (mkbas writes NAME.MAP beside its NAME.BAS). A file of the name of
# the output or the map that no map lists as made from this input stays.
test_case="products"
mkdir products
cd products || die 2 "cannot enter products"
listing HAMMU.BAS "10 GOTO 10"
run_bas2p HAMMU.BAS
check "the default map beside the output" [ "$status" -eq 0 ] && [ -s HAMMU.IMAP ]
check "and no file mkbas writes" [ ! -e HAMMU.MAP ]
run_bas2p HAMMU.BAS
check "its own products replaced by the next run" [ "$status" -eq 0 ]
listing PROG.BAS "10 PRINT 1"
printf 'PRINT "mine"\r\n' >PROG.P
printf 'my notes\n' >NOTES.TXT
while IFS='|' read -r arguments kept; do
    cp "$kept" kept.copy
    # shellcheck disable=SC2086 # the words of each command line
    run_bas2p $arguments
    check "'$arguments': status 1" [ "$status" -eq 1 ]
    check "'$arguments': one line naming $kept" [ "$(cat err.txt)" = \
        "bas2p: $kept exists and was not written from PROG.BAS: name another output with -o, or replace it with --force" ]
    check "'$arguments': $kept unchanged" cmp -s "$kept" kept.copy
done <<'END'
PROG.BAS|PROG.P
PROG.BAS -o NEW.P --map NOTES.TXT|NOTES.TXT
PROG.BAS -o NEW.P --map HAMMU.IMAP|HAMMU.IMAP
END
run_bas2p PROG.BAS -o OTHER.P
check "another output name: status 0" [ "$status" -eq 0 ] && [ -s OTHER.IMAP ]
run_bas2p PROG.BAS --force
check "--force replaces the user's file" [ "$status" -eq 0 ] && grep -q '^PRINT 1' PROG.P
cp PROG.P old.copy
listing PROG.BAS "10 PRINT 2"
run_bas2p PROG.BAS --force --map nosuch/PROG.MAP
check "a map that cannot be written: status 2" [ "$status" -eq 2 ]
check "leaves the older output whole" cmp -s PROG.P old.copy
long=$(printf 'N%.0s' {1..248})
run_bas2p PROG.BAS -o "$long.P"
check "an output name of 250 bytes: status 0" [ "$status" -eq 0 ]
check "the output and its map" [ -s "$long.P" ] && [ -s "$long.IMAP" ]
# A pipe or a device is written through, with no map named from it, and a
# folder is none of the files bas2p made.
mkdir pipe
cd pipe || die 2 "cannot enter pipe"
listing PROG.BAS "10 PRINT 1"
mkfifo OUT.PIPE
timeout 10 cat OUT.PIPE >piped &
run_bas2p PROG.BAS -o OUT.PIPE
wait
check "-o a pipe: status 0: $(cat err.txt)" [ "$status" -eq 0 ]
check "the program through the pipe" grep -q '^PRINT 1' piped
check "no map named from it" [ "$(ls)" = "$(printf '%s\n' OUT.PIPE PROG.BAS err.txt out.txt piped)" ]
# /dev/stdout that a shell led to a file is still standard output there.
"$bas2p" PROG.BAS -o /dev/stdout >shown.txt 2>err.txt
check "-o /dev/stdout to a file: status 0: $(cat err.txt)" [ $? -eq 0 ]
check "the program in that file" grep -q '^PRINT 1' shown.txt
check "no map in /dev" [ ! -e /dev/stdout.IMAP ]
rm -f /dev/stdout.IMAP shown.txt
mkdir FOLDER
run_bas2p PROG.BAS -o FOLDER
check "-o a folder: what writing it meets" [ "$status" -eq 2 ] &&
    [ "$(cat err.txt)" = "bas2p: FOLDER: Is a directory" ]
cd ../.. || die 2 "cannot leave products"

test_case="errors"
rm -f OLD.P
# A missing line that no error stop can stand for: in an ON list, whose
# other lines are gone to, and after RETURN, RESUME and RUN.
for missing in "ON X GOTO 20,30" "RETURN 30" "RESUME 30" "RUN 30"; do
    listing OLD.BAS "10 $missing" "20 END"
    run_bas2p OLD.BAS --map OLD.MAP
    check "$missing: a missing target line ends with 1" [ "$status" -eq 1 ]
    check "$missing: it is named at its line" grep -q \
        '^OLD.BAS:1: error: line 30 does not exist: the reference has no line to lead to' err.txt
    check "$missing: nothing is written" [ ! -e OLD.P ]
    check "$missing: no map either" [ ! -e OLD.MAP ]
done
printf '\xfe\x10\x20\x30' >PROT.BAS
run_bas2p PROT.BAS
check "a protected program ends with 1" [ "$status" -eq 1 ]
check "it is named as protected" grep -q '^PROT.BAS: error: a protected program' err.txt
head -c 600 "$kirn" >BIN.BAS
run_bas2p BIN.BAS
check "a binary file ends with 1" [ "$status" -eq 1 ]
check "with one error" [ "$(grep -c ': error: ' err.txt)" -eq 1 ]
check "nothing is written for the protected one" [ ! -e PROT.P ]
check "nor for the binary one" [ ! -e BIN.P ]

test_case="warnings"
listing WARN.BAS "10 ON ERROR GOTO 30" "20 LIST 10-20:END" "30 IF ERL=20 THEN RESUME 20"
run_bas2p WARN.BAS
check "warnings leave the run done" [ "$status" -eq 0 ]
check "LIST is warned of at its line" grep -q '^WARN.BAS:2: warning: LIST names lines' err.txt
check "ERL is warned of at its line" grep -q '^WARN.BAS:3: warning: ERL is compared' err.txt
rm WARN.P
run_bas2p -Werror WARN.BAS
check "-Werror makes them errors" [ "$status" -eq 1 ]
check "and writes nothing" [ ! -e WARN.P ]
run_bas2p -w WARN.BAS
check "-w leaves the run done" [ "$status" -eq 0 ]
check "-w silences them" [ ! -s err.txt ]
rm WARN.P
run_bas2p -Werror -Wno-line-number-command WARN.BAS
check "-Wno-ID silences that warning alone" [ "$status" -eq 1 ]
check "the others stay, made errors" grep -q '^WARN.BAS:3: error: ERL is compared' err.txt
check "LIST is not warned of" [ "$(grep -c 'LIST names' err.txt)" -eq 0 ]
run_bas2p -Wno-line-number-command -Wno-erl-comparison WARN.BAS
check "with both named off the run is silent" [ "$status" -eq 0 ] && [ ! -s err.txt ]
# A jump to a line that is not there imports as the error it raises;
# tests/importer/round_trip/programs/MISSING.BAS runs such jumps.
listing GONE.BAS "10 PRINT 1" "20 IF X THEN 540" "30 GOTO 540"
run_bas2p GONE.BAS -o GONE.P
check "a jump to no line leaves the run done" [ "$status" -eq 0 ]
check "it is warned of at its line" grep -q \
    '^GONE.BAS:3: warning: line 540 does not exist: the jump is written as ERROR 8' err.txt
check "and written as the error it raises" grep -q '^ERROR 8' GONE.P

# What cannot be carried over is said, never done silently. A line of a
# long ON list whose labels, each a character longer than its number, would
# pass the 255 characters that kirn reads of a line is refused at its
# line; a tab in a string or DATA item, which kirn makes a blank, is
# warned of at each line. CR, LF or byte 26 in a tokenized program's DATA
# item or INPUT prompt, where no CHR$ can stand, is refused at its line,
# and left out of a comment with a warning (programs/BYTES.BAS, whose
# strings get CHR$, runs on pcbasic below).
limits=$(dirname "$programs")/limits
test_case="limits"
run_bas2p "$limits/LONGLIST.BAS" -o LONGLIST.P
check "a line too long as structured source ends with 1" [ "$status" -eq 1 ]
check "it is named at its line" grep -q 'LONGLIST.BAS:3: error: the line would pass 255 characters' err.txt
check "nothing is written" [ ! -e LONGLIST.P ]
run_bas2p "$limits/TABS.BAS" -o TABS.P
check "tabs in strings and DATA leave the run done" [ "$status" -eq 0 ]
check "each is warned of at its line" \
    [ "$(grep -c 'warning: a tab in a string or DATA item becomes a blank in kirn' err.txt)" -eq 3 ]
cp "$limits/LINEBYTES.BAS" .
run_bas2p LINEBYTES.BAS
check "line ends in DATA and a prompt end with 1" [ "$status" -eq 1 ]
check "the DATA item is named at its line" \
    grep -q '^LINEBYTES.BAS:2: error: a DATA item holds the byte 0x0D' err.txt
check "the prompt is named at its line" \
    grep -q '^LINEBYTES.BAS:3: error: a string where no expression can stand holds the byte 0x0A' err.txt
check "nothing is written" [ ! -e LINEBYTES.P ]
run_bas2p "$programs/BYTES.BAS" -o BYTES.P
check "line ends in strings and comments leave the run done" [ "$status" -eq 0 ]
check "each byte left out of a comment is warned of" \
    [ "$(grep -c '^.*BYTES.BAS:[78]: warning: the byte 0x.. in a comment' err.txt)" -eq 3 ]
check "the strings get CHR\$" grep -qF "A\$=(\"A\"+CHR\$(13)+\"B\")" BYTES.P
# The runs below import a copy of it, which is another source of BYTES.P.
rm -f BYTES.P BYTES.IMAP

# Each program, imported and translated, prints what the original prints.
for original in "$programs"/*.BAS; do
    name=$(basename "$original" .BAS)
    test_case="pcbasic: $name"
    cp "$original" "$name.BAS"
    if ! "$bas2p" -w "$name.BAS" -o "$name.P" || ! "$kirn" "$name.P" -o "$name-NEW.BAS"; then
        fail "[$test_case] the import translates"
        continue
    fi
    timeout 20 pcbasic -q -n --run="$name.BAS" -o=STDOUT: >before.txt 2>&1
    timeout 20 pcbasic -q -n --run="$name-NEW.BAS" -o=STDOUT: >after.txt 2>&1
    check "the same output" cmp -s before.txt after.txt
    check "some output" [ -s before.txt ]
    if ! "$bas2p" -w --structure "$name.BAS" -o "$name-S.P" ||
        ! "$kirn" "$name-S.P" -o "$name-S.BAS"; then
        fail "[$test_case] the import with --structure translates"
        continue
    fi
    timeout 20 pcbasic -q -n --run="$name-S.BAS" -o=STDOUT: >structured.txt 2>&1
    check "the same output with --structure" cmp -s before.txt structured.txt
done

test_case="--structure"
tr -d '\r' <BLOCKS-S.P >blocks.txt
for block in "unless I>5" "when I<>3" "repeat" "endl unless I<3" "loop unless X>2" \
    "proc L500" "endp"; do
    check "BLOCKS: $block" grep -qx "$block" blocks.txt
done
check "BLOCKS: no label is left" [ "$(grep -c ':$' blocks.txt)" -eq 0 ]

summary
