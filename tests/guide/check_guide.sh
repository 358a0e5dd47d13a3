#!/usr/bin/env bash
# Runs every example of the language guide through the programs and
# compares what they write with what the guide shows.
#
# usage: check_guide.sh GUIDE MKBAS KIRN WODE BAS2P
#
# In the guide, each example is a run of fenced blocks whose info strings
# carry attributes after the language word:
#   file=NAME        an input file of the example (the first one is the
#                    source); options=... on it gives mkbas options, a
#                    comma before a dash between two (-t,-w; a comma
#                    inside one stays: --number=10,10)
#   expect=NAME      what the file NAME holds after the run
#   expect=console   what the program's dialogue prints: standard output,
#                    then standard error
# An example ends with its last expect block. An example whose only
# expectations are .P files runs wode alone, one that expects the console
# runs the dialogue of its program (wode for a macro source, else kirn),
# since that is where the messages show in full; any other goes through
# mkbas (with --keep when a .P is expected too); a numbered program (.BAS)
# goes through the importer bas2p. Inputs are written with
# CR LF line ends; outputs are compared without their CRs and byte 26.
# Every fenced block must belong to an example, except shell blocks ("sh").
set -u
# shellcheck source=SCRIPTDIR/../lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"

[ $# -eq 5 ] || die 2 "usage: $0 GUIDE MKBAS KIRN WODE BAS2P"
guide=$1
mkbas=$(realpath "$2")
KIRN=$(realpath "$3")
WODE=$(realpath "$4")
bas2p=$(realpath "$5")
export KIRN WODE

make_scratch

# Splits the guide into one folder per example: the input files, and under
# .expect/ the expected texts; .options holds the mkbas options, .source
# the source's name, .line the guide line where the example starts.
if ! awk -v root="$scratch" '
    function fail(message) {
        printf "%s:%d: %s\n", FILENAME, NR, message > "/dev/stderr"
        failed = 1
        exit 1
    }
    function attribute(words, count, key,    i) {
        for (i = 2; i <= count; i++) {
            if (index(words[i], key "=") == 1) {
                return substr(words[i], length(key) + 2)
            }
        }
        return ""
    }
    function start_example() {
        examples++
        folder = sprintf("%s/%03d", root, examples)
        system("mkdir -p \"" folder "/.expect\"")
        print NR > (folder "/.line")
        close(folder "/.line")
        printf "" > (folder "/.options")
        close(folder "/.options")
        expecting = 0
        has_source = 0
    }
    !in_block && /^```/ {
        count = split(substr($0, 4), words, " ")
        file = attribute(words, count, "file")
        expect = attribute(words, count, "expect")
        target = ""
        if (file != "") {
            if (examples == 0 || expecting) {
                start_example()
            }
            if (file ~ /\//) {
                fail("a file name with a folder: " file)
            }
            target = folder "/" file
            if (!has_source) {
                print file > (folder "/.source")
                close(folder "/.source")
                has_source = 1
                options = attribute(words, count, "options")
                gsub(/,-/, " -", options)
                print options > (folder "/.options")
                close(folder "/.options")
            }
        } else if (expect != "") {
            if (examples == 0 || !has_source) {
                fail("an expect block without a file block before it")
            }
            if (expect ~ /\//) {
                fail("a file name with a folder: " expect)
            }
            expecting = 1
            target = folder "/.expect/" expect
        } else if (words[1] != "sh") {
            fail("a fenced block that is no example: tag it with file= or expect=")
        }
        printf "" > target_or_null(target)
        in_block = 1
        next
    }
    in_block && /^```$/ {
        if (target != "") {
            close(target)
        }
        in_block = 0
        next
    }
    in_block {
        if (target != "") {
            print > target
        }
    }
    function target_or_null(name) {
        return name == "" ? "/dev/null" : name
    }
    END {
        if (failed) {
            exit 1
        }
        if (in_block) {
            fail("a fenced block that is not closed")
        }
        if (examples > 0 && !expecting) {
            fail("the last example has no expect block")
        }
    }
' "$guide"; then
    fail
    summary
    exit 1
fi

for folder in "$scratch"/*/; do
    [ -d "$folder" ] || continue
    line=$(cat "$folder/.line")
    source=$(cat "$folder/.source")
    read -r -a options <"$folder/.options"
    where="$guide:$line ($source)"

    # Inputs become DOS text.
    for input in "$folder"*; do
        [ -f "$input" ] || continue
        to_dos_file "$input"
    done

    wode_only=yes
    keep=()
    for expected in "$folder".expect/*; do
        case ${expected##*/} in
            *.P) keep=(--keep) ;;
            *) wode_only=no ;;
        esac
    done
    dialogue=
    if [ "$wode_only" = yes ]; then
        dialogue=$WODE
    elif [ -f "$folder.expect/console" ]; then
        case $source in
            *.[Mm]) dialogue=$WODE ;;
            *) dialogue=$KIRN ;;
        esac
        if [ ${#options[@]} -gt 0 ]; then
            echo "FAIL $where: options are for mkbas, and the console is a dialogue's"
            fail
            continue
        fi
    fi
    case $source in
        *.BAS | *.bas) importing=yes ;;
        *) importing=no ;;
    esac
    if [ "$importing" = yes ]; then
        console=$(cd "$folder" && "$bas2p" "${options[@]}" "$source" 2>&1)
    elif [ -n "$dialogue" ]; then
        console=$(cd "$folder" && printf '%s\n\n' "$source" | "$dialogue" 2>"$scratch/stderr"
            cat "$scratch/stderr")
    else
        console=$(cd "$folder" && "$mkbas" "${keep[@]}" "${options[@]}" "$source" 2>&1)
    fi

    ok=yes
    for expected in "$folder".expect/*; do
        name=${expected##*/}
        if [ "$name" = console ]; then
            actual=$(printf '%s\n' "$console")
        elif [ -f "$folder/$name" ]; then
            actual=$(unix_text "$folder/$name")
        else
            echo "FAIL $where: the run wrote no $name"
            printf '%s\n' "$console"
            ok=no
            continue
        fi
        if ! diff -u --label "guide: $name" --label "program: $name" "$expected" <(printf '%s\n' "$actual"); then
            echo "FAIL $where: $name differs from the guide"
            ok=no
        fi
    done
    if [ "$ok" = yes ]; then
        pass
    else
        fail
    fi
done

if [ $((passed + failed)) -eq 0 ]; then
    summary
    die 1 "the guide holds no example"
fi
summary
