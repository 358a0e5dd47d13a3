# shellcheck shell=bash
# Helpers of the concurrency tests, sourced after tests/lib.sh.
#
# The sourcing script sets kirn, wode, mkbas (absolute paths), generator
# (bench/generate.py) and here (the folder of these scripts), and calls
# make_scratch first.
# shellcheck disable=SC2154 # those variables, and scratch from lib.sh

# make_sources KIND DIR ARGS...: the generated sources, one folder per stem.
make_sources() {
    python3 "$here/make_sources.py" "$generator" "$@" || die 2 "cannot generate the sources"
}

# link_sources FROM... TO: every file of the FROM folders, hard-linked into
# TO (created), so that a run folder costs no copying.
link_sources() {
    local to=${*: -1}
    mkdir -p -- "$to" || die 2 "cannot create $to"
    local from
    for from in "${@:1:$#-1}"; do
        ln -- "$from"/* "$to"/ || die 2 "cannot link the sources into $to"
    done
}

# The names in a folder, sorted, one a line.
file_list() {
    (cd -- "$1" && LC_ALL=C ls -A) | LC_ALL=C sort
}

# new_names BEFORE AFTER: the names that AFTER (a list, or a folder's
# file_list) holds and BEFORE does not, joined by blanks for a message.
new_names() {
    LC_ALL=C comm -13 <(LC_ALL=C sort -u <<<"$1") <(LC_ALL=C sort -u <<<"$2") | paste -sd ' '
}

# same_state A B: both are missing, or both are files with the same bytes.
same_state() {
    if [ -e "$1" ] || [ -e "$2" ]; then
        [ -f "$1" ] && [ -f "$2" ] && cmp -s -- "$1" "$2"
    fi
}

# start_run PROGRAM STEM DIR LOG: replaces this (sub)shell with one run of
# PROGRAM on the source STEM in the folder DIR, answering the dialogue as a
# user would; standard output and error go to LOG.out and LOG.err. The
# signals are reset to their defaults because the shell starts background
# jobs with SIGINT ignored, and a program keeps a signal ignored that was
# ignored when it started.
start_run() {
    local answers=/dev/null
    local command
    case $1 in
        kirn | wode)
            answers=$4.in
            printf '%s\n\n' "$2" >"$answers"
            command=("${!1}")
            ;;
        mkbas) command=("$mkbas" "$2") ;;
        *) exit 125 ;;
    esac
    cd -- "$3" || exit 125
    exec env --default-signal=INT,TERM KIRN="$kirn" WODE="$wode" "${command[@]}" \
        <"$answers" >"$4.out" 2>"$4.err"
}

# run_alone PROGRAM STEM DIR LOG: one run, waited for; its exit status is
# written to LOG.status and its duration in microseconds to LOG.time.
run_alone() {
    local started=${EPOCHREALTIME/./}
    (start_run "$@")
    printf '%s\n' "$?" >"$4.status"
    printf '%s\n' $((${EPOCHREALTIME/./} - started)) >"$4.time"
}

# The last line of a console, where both programs and mkbas say how the run
# ended.
last_line() {
    tail -n 1 -- "$1"
}
