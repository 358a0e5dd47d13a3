#!/usr/bin/env bash
# --tokenize against the interpreter: every program under the given folders
# that translates is written tokenized, and the file must be byte for byte
# the one pcbasic makes of the text output (--convert=B), print the same on
# pcbasic as the text (where the program ends by itself), and import through
# bas2p as pcbasic lists it. Then a crunched line, and the length of a line
# as the interpreter lists it.
#
# usage: tokenize_test.sh MKBAS BAS2P FOLDER...
set -u
# shellcheck source=SCRIPTDIR/../lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

[ $# -ge 3 ] || die 2 "usage: $0 MKBAS BAS2P FOLDER..."
mkbas=$(realpath "$1")
bas2p=$(realpath "$2")
shift 2
require_command pcbasic python3-pcbasic "cannot check the tokenized files"

make_scratch

# run_as FOLDER BASIC PRINTED: runs the program on pcbasic, no input given,
# for a few seconds; what it printed goes to PRINTED. False when it did not
# end by itself.
run_as() {
    (cd "$1" && timeout 5 pcbasic -q -n --run="$2" -o=OUT.TXT </dev/null >/dev/null 2>&1)
    local status=$?
    printed_text "$1/OUT.TXT" >"$1/$3" 2>/dev/null
    rm -f "$1/OUT.TXT"
    [ "$status" -ne 124 ]
}

# import_of FOLDER BASIC: what bas2p says and writes of the program, under
# one name whatever the file's.
import_of() {
    (cd "$1" && cp "$2" IMPORT.BAS && "$bas2p" --force IMPORT.BAS -o - 2>&1; echo "status $?")
}

translated=0
# The list comes in on its own descriptor: pcbasic reads standard input
# from a thread of its own and could otherwise take the rest of the list.
while IFS= read -r -u 3 source; do
    work=$(mktemp -d "$scratch/program.XXXX")
    cp -R "$(dirname "$source")"/. "$work"
    name=$(basename "$source")
    (cd "$work" && "$mkbas" -w "$name" -o TEXT.BAS) >/dev/null 2>&1 || continue
    translated=$((translated + 1))
    test_case=$source
    (cd "$work" && "$mkbas" -w --force --tokenize "$name" -o OURS.BAS) >/dev/null 2>&1
    check "tokenized" [ -f "$work/OURS.BAS" ]
    (cd "$work" && pcbasic TEXT.BAS THEIRS.BAS --convert=B </dev/null) >/dev/null 2>&1
    check "the bytes pcbasic writes" cmp -s "$work/OURS.BAS" "$work/THEIRS.BAS"
    if run_as "$work" TEXT.BAS TEXT.OUT; then
        run_as "$work" OURS.BAS OURS.OUT
        check "prints as the text does" cmp -s "$work/OURS.OUT" "$work/TEXT.OUT"
    fi
    (cd "$work" && pcbasic OURS.BAS LISTED.BAS --convert=A </dev/null) >/dev/null 2>&1
    check "bas2p reads it as pcbasic lists it" \
        [ "$(import_of "$work" OURS.BAS)" = "$(import_of "$work" LISTED.BAS)" ]
done 3< <(find "$@" -type f \( -name '*.P' -o -name '*.M' \) | LC_ALL=C sort)
test_case=""
check "programs translated: $translated" [ "$translated" -gt 10 ]

# --crunch takes out the blank between a number and the keyword after it,
# where the tokenizer says the line holds the same without it; pcbasic must
# read the crunched text as the tokenizer does.
test_case="crunched number and keyword"
cd "$scratch" || exit 2
write_dos JOINS.P "A = 1.5E3 AND 2 OR 3 : B = 1 EQV 2" \
    "FOR I = 1E2 TO 1D3 STEP .5 : NEXT" "IF A = 3 THEN PRINT 1 ELSE PRINT 2" \
    "C = &H1F AND 2 : FOR J = 1# TO 2! STEP 3% : NEXT"
"$mkbas" --force --crunch JOINS.P -o TEXT.BAS >/dev/null 2>&1
check "the blanks go: $(tr -d '\r' <TEXT.BAS)" \
    grep -q '1.5E3AND 2OR 3:B=1EQV 2:FOR I=1E2TO 1D3STEP .5:NEXT:IF A=3THEN PRINT 1ELSE' TEXT.BAS
"$mkbas" --force --crunch --tokenize JOINS.P -o OURS.BAS >/dev/null 2>&1
pcbasic TEXT.BAS THEIRS.BAS --convert=B >/dev/null 2>&1
check "the bytes pcbasic writes" cmp -s OURS.BAS THEIRS.BAS

# `?` lists as PRINT: a line that is short as text may be too long once the
# interpreter lists it, which a tokenized file cannot hold.
test_case="listed length"
cd "$scratch" || exit 2
questions=$(printf '?:%.0s' $(seq 115))
write_dos LONG.P "PRINT 1:${questions}PRINT 2"
"$mkbas" LONG.P >/dev/null 2>&1
check "the text fits" [ $? -eq 0 ]
errors=$("$mkbas" --force --tokenize LONG.P 2>&1)
check "the tokenized file does not: status 1" [ $? -eq 1 ]
check "the listed length is named: $errors" grep -q \
    "BASIC line 1 would be 707 characters long, and the interpreter takes at most 255" <<<"$errors"
check "no file is left" [ ! -f LONG.BAS ]

summary
