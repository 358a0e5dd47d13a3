#!/usr/bin/env bash
# The command line that all four programs share: the same wrong command
# lines are refused alike (status 2, one "PROGRAM: error:" line and a hint
# to --help), so is an output that is the input, help and version answer
# alike, also when standard output cannot be written, every option that
# --help lists is in the manual page, and the README names each program.
#
# usage: every_program_test.sh KIRN WODE MKBAS BAS2P MAN-FOLDER
set -u
# shellcheck source=SCRIPTDIR/../lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

[ $# -eq 5 ] || die 2 "usage: $0 KIRN WODE MKBAS BAS2P MAN-FOLDER"
declare -A program=([kirn]=$(realpath "$1") [wode]=$(realpath "$2") [mkbas]=$(realpath "$3")
    [bas2p]=$(realpath "$4"))
man_folder=$(realpath "$5")
declare -A input=([kirn]=MAIN.P [wode]=MAIN.M [mkbas]=MAIN.M [bas2p]=MAIN.BAS)

make_scratch
cd "$scratch" || exit 2
write_dos MAIN.P 'PRINT 1'
write_dos MAIN.M 'PRINT 1'
write_dos MAIN.BAS '10 PRINT 1'

# run NAME ARGUMENTS...: runs the program; $status, $console (standard
# output) and $errors (standard error).
run() {
    local name=$1
    shift
    "${program[$name]}" "$@" >out.txt 2>err.txt </dev/null
    status=$?
    console=$(cat out.txt)
    errors=$(cat err.txt)
}

# The wrong command lines: the programs that take the options used, the
# arguments (IN stands for the program's input), and the message after
# "PROGRAM: error: " ("*" where a program names its input in its own word).
while IFS='|' read -r programs arguments message; do
    for name in $programs; do
        test_case="$name ${arguments//IN/${input[$name]}}"
        # shellcheck disable=SC2086 # the table's arguments are separate words
        run "$name" ${arguments//IN/${input[$name]}}
        check "status 2" [ "$status" -eq 2 ]
        check "nothing on standard output" [ -z "$console" ]
        first=$(head -n 1 err.txt)
        if [ "$message" = "*" ]; then
            check "one error line: $first" [ "${first#"$name: error: "}" != "$first" ]
        else
            check "one error line: $first" [ "$first" = "$name: error: $message" ]
        fi
        check "then the hint, and nothing else" \
            [ "$(tail -n +2 err.txt)" = "Try '$name --help' for more information." ]
    done
done <<'END'
kirn wode mkbas bas2p|-x IN|unknown option -x
kirn wode mkbas bas2p|--bogus=1 IN|unknown option --bogus
kirn wode mkbas bas2p|IN -o|option -o needs a value
kirn wode mkbas bas2p|IN --output|option --output needs a value
kirn wode mkbas bas2p|-Wfoo IN|unknown option -Wfoo
kirn wode mkbas bas2p|--help=x|option --help takes no value
kirn wode mkbas bas2p|--version=x|option --version takes no value
kirn wode mkbas bas2p|-w|*
kirn wode mkbas bas2p|IN IN|*
kirn wode mkbas bas2p|- -|*
kirn wode bas2p|-o - --map - IN|--map and the output cannot both go to standard output
kirn wode bas2p|--map= IN|option --map needs a file name
kirn wode mkbas|--deps= IN|option --deps needs a file name
kirn mkbas|--crunch=1 IN|option --crunch takes no value
kirn wode mkbas|--deps D -o - IN|--deps needs an output file, not standard output
kirn mkbas|-t --tokenize IN|-t leaves lines unnumbered, which a tokenized file cannot hold; it does not go with --tokenize
kirn mkbas|--tokenize IN -t|-t leaves lines unnumbered, which a tokenized file cannot hold; it does not go with --tokenize
kirn|-Wno-comment-byte IN|unknown option -Wno-comment-byte
wode|-Wshort-line IN|unknown option -Wshort-line
bas2p|-Wno-long-line IN|unknown option -Wno-long-line
mkbas|-Wmissing-line IN|unknown option -Wmissing-line
kirn mkbas|--number=0 IN|--number needs N or N,S (the first line number and the step), each from 1 to 65529, not '0'
kirn mkbas|--number=10,0 IN|--number needs N or N,S (the first line number and the step), each from 1 to 65529, not '10,0'
kirn mkbas|--number=ten IN|--number needs N or N,S (the first line number and the step), each from 1 to 65529, not 'ten'
kirn mkbas|--number=10, IN|--number needs N or N,S (the first line number and the step), each from 1 to 65529, not '10,'
kirn mkbas|--number=10,x IN|--number needs N or N,S (the first line number and the step), each from 1 to 65529, not '10,x'
kirn mkbas|--number=65530 IN|--number needs N or N,S (the first line number and the step), each from 1 to 65529, not '65530'
kirn mkbas|--number=1,65530 IN|--number needs N or N,S (the first line number and the step), each from 1 to 65529, not '1,65530'
kirn mkbas|--number=-5 IN|--number needs N or N,S (the first line number and the step), each from 1 to 65529, not '-5'
kirn mkbas|--number=10,10,10 IN|--number needs N or N,S (the first line number and the step), each from 1 to 65529, not '10,10,10'
kirn mkbas|--number= IN|--number needs N or N,S (the first line number and the step), each from 1 to 65529, not ''
kirn mkbas|--number=10 --keep-numbers=IN.IMAP IN|--number and --keep-numbers each choose the line numbers; give one of them
kirn mkbas|--keep-numbers= IN|option --keep-numbers needs a file name
mkbas|--no-keep-numbers --keep-numbers=IN.IMAP IN|--keep-numbers and --no-keep-numbers contradict each other
END

# Each program takes -WNAME and -Wno-NAME for every warning its manual page
# lists (mkbas those of kirn and wode), and -w silences warnings wherever
# -Werror stands, as gcc's do.
declare -A warns=([kirn]=WK.P [wode]=WW.M [mkbas]=WM.M [bas2p]=WB.BAS)
declare -A pages=([kirn]=kirn.1 [wode]=wode.1 [mkbas]="kirn.1 wode.1" [bas2p]=bas2p.1)
write_dos WK.P 'PRINT 1' '?X'
write_dos WW.M 'endm'
write_dos WM.M 'endm'
write_dos WB.BAS '10 GOTO 50'
for name in kirn wode mkbas bas2p; do
    test_case="$name warning options"
    output=(-o -)
    [ "$name" != mkbas ] || output=()
    run "$name" "${output[@]}" "${warns[$name]}"
    check "a warning without options: $errors" grep -q ': warning: ' err.txt
    # shellcheck disable=SC2086 # a list of pages
    names=$(cd "$man_folder" && sed -n 's/.*\\-Wno\\-\([a-z\\-]*\).*/\1/p' ${pages[$name]} |
        sed 's/\\//g' | sort -u)
    check "the manual page names warnings" [ -n "$names" ]
    for warning in $names; do
        run "$name" "${output[@]}" "-Wno-$warning" "-W$warning" "${warns[$name]}"
        check "-Wno-$warning and -W$warning taken: $errors" [ "$status" -ne 2 ]
    done
    for silenced in "-w -Werror" "-Werror -w"; do
        # shellcheck disable=SC2086 # two options
        run "$name" "${output[@]}" $silenced "${warns[$name]}"
        check "$silenced: status 0" [ "$status" -eq 0 ]
        check "$silenced: nothing on standard error: $errors" [ -z "$errors" ]
    done
done

# An output that would replace the input is refused in one wording.
for name in kirn wode mkbas bas2p; do
    test_case="$name -o ${input[$name]} ${input[$name]}"
    cp "${input[$name]}" before
    run "$name" -o "${input[$name]}" "${input[$name]}"
    check "status 1" [ "$status" -eq 1 ]
    check "one line: $errors" \
        [ "$errors" = "$name: cannot write the output ${input[$name]}: it is an input file" ]
    check "the input unchanged" cmp -s before "${input[$name]}"
done

for name in kirn wode mkbas bas2p; do
    test_case="$name help and version"
    for help in --help -h; do
        run "$name" "$help" "${input[$name]}"
        check "$help: status 0" [ "$status" -eq 0 ]
        check "$help: the usage first" grep -q "^usage: $name \[options\]" <(head -n 1 out.txt)
        check "$help: nothing on standard error" [ -z "$errors" ]
        mv out.txt "help$help.txt"
    done
    check "-h is --help" cmp -s help-h.txt help--help.txt
    run "$name" --version
    check "--version: status 0" [ "$status" -eq 0 ]
    check "--version: name and number" grep -qx "$name [0-9]*\.[0-9]*" out.txt
    for asked in --help --version; do
        "${program[$name]}" "$asked" >/dev/full 2>err.txt
        check "$asked on a full disk: status 2" [ $? -eq 2 ]
        check "$asked on a full disk: says so" \
            grep -qx "$name: standard output: No space left on device" err.txt
    done

    test_case="$name options in the manual page"
    # The manual page without roff's escapes of the hyphen.
    page=$(sed 's/\\-/-/g' "$man_folder/$name.1")
    "${program[$name]}" --help >help.txt
    options=$(sed -n 's/^  \(-[^ ]*\(, --[^ =]*\)\{0,1\}\).*/\1/p' help.txt | tr ',' '\n' |
        sed 's/^ *//; s/=.*//; s/NAME$//')
    check "--help lists options" [ -n "$options" ]
    for option in $options; do
        check "$option is in the manual page" \
            grep -qE -- "(^|[^-a-zA-Z])$option([^-a-zA-Z]|\$)" <<<"$page"
    done
    test_case="$name in the README"
    # shellcheck disable=SC2016 # backquotes of Markdown, not a command
    check "the README's list of the programs built names $name" \
        grep -q '^The build puts .*`'"$name"'`.* in `build/bin`' "$man_folder/../README.md"
done

summary
