#!/usr/bin/env bash
# The Vim syntax files give each piece of a structured and of a macro
# sample its group: structure keywords and their tests, labels and the
# references after jump words, THEN, ELSE and in ON lists, includes, joined
# lines, comments, strings, and the macro directives and arguments; and
# they leave alone what only looks like them (a number after GOTO, RESUME
# NEXT, a word that begins like a keyword, a directive-like call).
#
# usage: vim_syntax_test.sh VIM_PACKAGE
set -u
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=SCRIPTDIR/../lib.sh
. "$here/../lib.sh"
# shellcheck source=SCRIPTDIR/vim_package.sh
. "$here/vim_package.sh"

[ $# -eq 1 ] || die 2 "usage: $0 VIM_PACKAGE"
require_command vim vim "cannot test the Vim files"
make_scratch
load_package "$1" "$scratch"
samples=$(realpath "$here/samples")

# FILE LINE COLUMN GROUP, "-" for no group.
expected_table='
SAMPLE.P  1  1 kirnComment
SAMPLE.P  2  1 kirnComment
SAMPLE.P  3  1 kirnStructure
SAMPLE.P  4  1 kirnLabel
SAMPLE.P  5  1 kirnJump
SAMPLE.P  5  7 kirnLabelRef
SAMPLE.P  6  1 kirnStatement
SAMPLE.P  6 12 kirnOnLabel
SAMPLE.P  6 16 kirnOnLabel
SAMPLE.P  7 15 kirnBranchLabel
SAMPLE.P  8 15 kirnStatement
SAMPLE.P  8 21 kirnString
SAMPLE.P  8 37 kirnLabelRef
SAMPLE.P  9 12 kirnJoin
SAMPLE.P 10 11 kirnTrailingComment
SAMPLE.P 11  1 kirnStructure
SAMPLE.P 11  6 kirnStructureTest
SAMPLE.P 12  6 kirnStructureTest
SAMPLE.P 13  1 kirnStructure
SAMPLE.P 14  1 kirnStructure
SAMPLE.P 15  8 kirnStatement
SAMPLE.P 16  1 kirnInclude
SAMPLE.P 17  1 kirnInclude
SAMPLE.P 18  7 kirnString
SAMPLE.P 18 13 kirnJoin
SAMPLE.P 19  7 kirnFunction
SAMPLE.P 19 16 kirnTrailingComment
SAMPLE.P 19 25 kirnCommentJoin
SAMPLE.P 20  6 kirnProcName
SAMPLE.P 21  5 kirnNumber
SAMPLE.P 23  1 -
SAMPLE.P 24 15 kirnNumber
SAMPLE.P 25  6 kirnNumber
SAMPLE.P 26 11 kirnBranchLabel
SAMPLE.P 27 14 kirnStatement
SAMPLE.M  1  1 wodeComment
SAMPLE.M  1 18 wodeComment
SAMPLE.M  2  1 wodeComment
SAMPLE.M  3  1 wodeLibrary
SAMPLE.M  3  9 wodeLibraryName
SAMPLE.M  4  1 wodeDefine
SAMPLE.M  4  7 wodeMacroName
SAMPLE.M  5  1 kirnStatement
SAMPLE.M  5  8 kirnString
SAMPLE.M  5 15 wodeArgument
SAMPLE.M  6  7 wodeArgument
SAMPLE.M  7  1 wodeCondition
SAMPLE.M  7  5 wodeArgument
SAMPLE.M  7  9 wodeOperator
SAMPLE.M  8  1 wodeCondition
SAMPLE.M  9  1 wodeCondition
SAMPLE.M 10  1 wodeDefine
SAMPLE.M 11  1 wodeCall
SAMPLE.M 11 15 wodeContinuation
SAMPLE.M 13  1 wodeSubroutine
SAMPLE.M 14  1 kirnStructure
SAMPLE.M 15  1 wodeCall
'

# One Vim run per sample: it reads "LINE COLUMN" places and writes the
# group found at each.
export SYN_PLACES="$scratch/places" SYN_GROUPS="$scratch/groups"
for sample in SAMPLE.P SAMPLE.M; do
    rm -f "$SYN_GROUPS"
    awk -v file="$sample" '$1 == file { print $2, $3 }' <<<"$expected_table" >"$SYN_PLACES"
    # shellcheck disable=SC2016 # $SYN_PLACES and $SYN_GROUPS are read by Vim
    vim_with_package -c "edit $samples/$sample" \
        -c 'call writefile([&filetype] + map(readfile($SYN_PLACES), {_, p -> synIDattr(synID(str2nr(split(p)[0]), str2nr(split(p)[1]), 1), "name")}), $SYN_GROUPS)' \
        -c "qa!"
    check "$sample is loaded with its own syntax" \
        [ "$(head -n 1 "$scratch/groups" 2>/dev/null)" = "$([ "$sample" = SAMPLE.P ] && echo kirn || echo wode)" ]
    row=1
    while read -r line column group; do
        row=$((row + 1))
        found=$(sed -n "${row}p" "$scratch/groups")
        check "$sample:$line:$column is ${group} (found '${found:--}')" \
            [ "${found:--}" = "$group" ]
    done < <(awk -v file="$sample" '$1 == file { print $2, $3, $4 }' <<<"$expected_table")
done
summary
