#!/usr/bin/env bash
# The examples' Makefile with real make: mkbas's make rules bring every
# program up to date once, rebuild nothing when nothing changed, and
# rebuild exactly the programs that use an include file or a macro library
# that was touched; make clean removes all that the builds wrote.
#
# usage: make_rebuild_test.sh EXAMPLES_DIR MKBAS
set -u
# shellcheck source=SCRIPTDIR/../lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

[ $# -eq 2 ] || die 2 "usage: $0 EXAMPLES_DIR MKBAS"
examples=$(realpath "$1")
mkbas=$(realpath "$2")
require_command make make "cannot run the Makefile"

make_scratch
cp -R "$examples/." "$scratch/examples"
cd "$scratch/examples" || exit 2

# The programs that a make run rebuilt, from the commands it printed.
rebuilt() {
    make MKBAS="$mkbas" 2>&1 | sed -n 's/^.* --deps \([^ ]*\)\.d .*$/\1/p' | sort | tr '\n' ' '
}

# lacks TEXT PART: TEXT does not hold PART.
lacks() {
    ! grep -qF -- "$2" <<<"$1"
}

# Sources' times a second apart, so that make sees which is newer even on
# file systems with coarse times.
age_everything() {
    find . -type f -exec touch -d '-1 minute' {} +
}

files_before=$(find . | sort)
all_programs=$(for f in */MAIN.M */MAIN.P; do echo "${f%.*}"; done | sort -u | tr '\n' ' ')
age_everything
check "the first run builds every program" test "$(rebuilt)" = "$all_programs"
check "each has its rule" test -f grade_classifier/MAIN.d -a -f loop_macros/MAIN.d
check "the rule names the include" grep -q 'grade_classifier/SCORES.INC' grade_classifier/MAIN.d
check "the rule names the library" grep -q 'loop_macros/LOOPS.ML' loop_macros/MAIN.d
check "nothing touched: nothing rebuilt" test -z "$(rebuilt)"
check "make -q agrees" make -q MKBAS="$mkbas"

touch grade_classifier/SCORES.INC
check "an include touched: its program rebuilt" test "$(rebuilt)" = "grade_classifier/MAIN "
touch loop_macros/LOOPS.ML
check "a library touched: its program rebuilt" test "$(rebuilt)" = "loop_macros/MAIN "
check "then nothing again" test -z "$(rebuilt)"

# A removed include stops no build: the rule's empty entry for it lets make
# go on, and the translation then reports the missing file.
rm grade_classifier/SCORES.INC
output=$(make MKBAS="$mkbas" 2>&1)
check "a removed include: make runs mkbas instead of stopping" \
    grep -q 'grade_classifier/MAIN.P' <<<"$output"
check "no rule for it is missing" lacks "$output" "No rule to make target"

cp "$examples/grade_classifier/SCORES.INC" grade_classifier/
make clean >/dev/null
check "make clean leaves the examples as they were" test "$(find . | sort)" = "$files_before"

# Names make reads specially: a folder with '%', ':', '#', '$' and blanks in
# its name still rebuilds when its include changes, and a name with a newline,
# which no rule can hold, is refused without a rule.
odd="$scratch/odd"
mkdir -p "$odd" && cd "$odd" || exit 2
# shellcheck disable=SC2016 # a $ of the name
folder='dir p%x:y#z$w  two'
mkdir "$folder"
printf 'PRINT "MAIN"\r\n+PARTS.INC\r\n' >"$folder/MAIN.P"
printf 'PRINT "PARTS"\r\n' >"$folder/PARTS.INC"
cat >Makefile <<'MAKEFILE'
include rule.d
%.BAS: %.P
	$(MKBAS) --deps rule.d '$<'
MAKEFILE
"$mkbas" --deps rule.d "$folder/MAIN.P"
age_everything
check "a rule for odd names: make reads it, nothing to rebuild" \
    make -q MKBAS="$mkbas" "$folder/MAIN.BAS"
touch "$folder/PARTS.INC"
check "its include touched: make sees the program out of date" \
    test "$(make -q MKBAS="$mkbas" "$folder/MAIN.BAS"; echo $?)" = 1
check "and rebuilds it" grep -qF -- "--deps rule.d '$folder/MAIN.P'" \
    <<<"$(make MKBAS="$mkbas" "$folder/MAIN.BAS" 2>&1)"
check "then it is up to date" make -q MKBAS="$mkbas" "$folder/MAIN.BAS"

newline=$'line\nbreak'
mkdir "$newline"
printf 'PRINT 1\r\n' >"$newline/MAIN.P"
errors=$("$mkbas" --deps "$newline.d" "$newline/MAIN.P" 2>&1)
status=$?
check "a newline in a name: exit status 2" test "$status" -eq 2
check "the error names the file and says why" \
    grep -qF 'line\nbreak/MAIN.BAS: make cannot read a newline in a file name' <<<"$errors"
check "no rule written" test ! -e "$newline.d"
check "nor the BASIC, which would stand without its rule" test ! -e "$newline/MAIN.BAS"

summary
