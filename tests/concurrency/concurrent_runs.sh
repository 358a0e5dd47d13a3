#!/usr/bin/env bash
# Runs one of the programs many times at once in one folder and checks that
# every run gives what it gives alone. Runs must never meet: no scratch file
# shared through the folder, no output written under another run's name,
# and a user's file named KIRN.$$$ (the scratch name of old) is not touched.
#
#   1. eight runs on eight different sources (half of them with an error in
#      the source, so that listings are written too), several rounds: each
#      run's exit status, console and files are those of the same run alone
#      in a folder of its own;
#   2. two runs on one source at once: each ends as alone, or with a
#      file-system error that says so; the output and the listing are then
#      whole (as a run alone writes them) or missing, never mixed or cut.
#
# usage: concurrent_runs.sh PROGRAM KIRN WODE MKBAS GENERATOR
#   PROGRAM    kirn, wode or mkbas: the one that runs concurrently
#   GENERATOR  bench/generate.py
set -u
# shellcheck source=SCRIPTDIR/../lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# shellcheck source=SCRIPTDIR/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

[ $# -eq 5 ] || die 2 "usage: $0 kirn|wode|mkbas KIRN WODE MKBAS GENERATOR"
program=$1
kirn=$(realpath "$2") || exit 2
wode=$(realpath "$3") || exit 2
mkbas=$(realpath "$4") || exit 2
generator=$(realpath "$5") || exit 2
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
require_command python3 python3
require_command env coreutils

runs=8
rounds=4
pair_rounds=8
scratch_name='KIRN.$$$'

# Sources big enough that the runs overlap: each takes some milliseconds.
case $program in
    kirn | mkbas) size=(--lines 20000 --pad 3) ;;
    wode) size=(--lines 150000) ;;
    *) die 2 "unknown program $program" ;;
esac

make_scratch
stems=()
sources=()
for ((i = 1; i <= runs; i++)); do
    stems+=("C$i")
    if ((i % 2)); then sources+=("C$i"); else sources+=("C$i:error"); fi
done
make_sources "$program" "$scratch/gen" "${sources[@]}" "${size[@]}"
mkdir "$scratch/logs" || exit 2

# The reference: each source run alone in a folder of its own. ref/STEM.new
# lists the files that the run added.
ref=$scratch/ref
for stem in "${stems[@]}"; do
    link_sources "$scratch/gen/$stem" "$ref/$stem"
    run_alone "$program" "$stem" "$ref/$stem" "$ref/$stem"
    LC_ALL=C comm -13 <(file_list "$scratch/gen/$stem") <(file_list "$ref/$stem") >"$ref/$stem.new"
done

# errors_of LOG: the standard error of a run.
errors_of() {
    cat -- "$1.err"
}

# ending LOG STEM: what a run says of how it ended: kirn and wode in the
# last line of their console, mkbas (quiet otherwise) on standard error.
ending() {
    if [ "$program" = mkbas ]; then
        errors_of "$1"
    else
        last_line "$1.out"
    fi
}

# The generated sources must do what the cases need, or the checks below
# would prove little: a clean source gives an output, one with an error
# ends with errors (and kirn leaves its listing; mkbas leaves no structured
# source, as the errors point at the macro source).
says_done() {
    [ "$(cat "$ref/$1.status")" = 0 ] || return 1
    if [ "$program" = mkbas ]; then
        [ ! -s "$ref/$1.out" ] && [ ! -s "$ref/$1.err" ]
    else
        last_line "$ref/$1.out" | grep -q 'DONE!$'
    fi
}
for ((i = 1; i <= runs; i++)); do
    stem=C$i
    if ((i % 2)); then
        check "C$i alone: a clean run" says_done "$stem"
    else
        check "$stem alone: ends with errors" [ "$(cat "$ref/$stem.status")" = 1 ]
        if [ "$program" != wode ]; then
            check "$stem alone: leaves the listing $stem.E" [ -f "$ref/$stem/$stem.E" ]
        fi
        if [ "$program" = mkbas ]; then
            check "$stem alone: leaves no structured source" [ ! -e "$ref/$stem/$stem.P" ]
        fi
    fi
done
[ "$failed" -eq 0 ] || die 1 "the generated sources do not suit the test"

# watch_for_scratch DIR FLAG STOP: until STOP exists, looks for a file of the
# scratch name in DIR; creates FLAG when one shows up, however briefly.
watch_for_scratch() {
    while [ ! -e "$3" ]; do
        if [ -e "$1/$scratch_name" ]; then
            : >"$2"
            return
        fi
    done
}

# start_together PROGRAM DIR LOG_PREFIX STEM...: starts one run per STEM in
# DIR, all released at the same instant; sets pids. Run i logs to
# LOG_PREFIX.STEM.i.
start_together() {
    local run_program=$1 dir=$2 prefix=$3
    shift 3
    local gate_fifo=$scratch/gate gate stem
    rm -f -- "$gate_fifo"
    mkfifo -- "$gate_fifo" || exit 2
    # Opened once, for reading and writing, so that no open blocks; every
    # run waits on that descriptor for a line of its own.
    exec {gate}<>"$gate_fifo"
    pids=()
    for stem in "$@"; do
        (
            read -r _ <&"$gate"
            exec {gate}>&-
            start_run "$run_program" "$stem" "$dir" "$prefix.$stem.${#pids[@]}"
        ) &
        pids+=($!)
    done
    printf '\n%.0s' "$@" >&"$gate"
    exec {gate}>&-
}

# as_alone LOG STATUS STEM: the run logged in LOG ended with the exit status,
# console and standard error of STEM's run alone.
as_alone() {
    [ "$2" = "$(cat "$ref/$3.status")" ] && cmp -s -- "$1.out" "$ref/$3.out" &&
        cmp -s -- "$1.err" "$ref/$3.err"
}

# One round of all sources at once in one folder. In odd rounds the folder
# holds a user's file of the scratch name, which must stay as it is; in the
# others no such file may appear at any moment.
round_of_different_sources() {
    local round=$1 dir=$scratch/round$1
    local prefix=$scratch/logs/round$1
    link_sources "${stems[@]/#/$scratch/gen/}" "$dir"
    local expected
    expected=$(cd "$ref" && cat "${stems[@]/%/.new}" && file_list "$dir")
    local user_file=no watcher=
    if ((round % 2)); then
        user_file=yes
        head -c 3000 /dev/urandom >"$dir/$scratch_name"
        cp -- "$dir/$scratch_name" "$scratch/user_scratch"
        expected+=$'\n'$scratch_name
    else
        rm -f -- "$scratch/seen" "$scratch/stop"
        watch_for_scratch "$dir" "$scratch/seen" "$scratch/stop" &
        watcher=$!
    fi

    start_together "$program" "$dir" "$prefix" "${stems[@]}"
    local statuses=() pid
    for pid in "${pids[@]}"; do
        wait "$pid"
        statuses+=($?)
    done
    if [ -n "$watcher" ]; then
        : >"$scratch/stop"
        wait "$watcher"
        check "round $round: no file $scratch_name appears in the folder" [ ! -e "$scratch/seen" ]
    fi

    local i stem log name
    for ((i = 0; i < runs; i++)); do
        stem=${stems[i]}
        log=$prefix.$stem.$i
        check "round $round, $stem: status ${statuses[i]} and console as alone (status $(cat "$ref/$stem.status")); got: $(last_line "$log.out") $(head -n 1 -- "$log.err")" \
            as_alone "$log" "${statuses[i]}" "$stem"
        while IFS= read -r name; do
            check "round $round, $stem: $name as the run alone writes it" same_state "$dir/$name" "$ref/$stem/$name"
        done <"$ref/$stem.new"
    done
    local present
    present=$(file_list "$dir")
    check "round $round: no file missing: $(new_names "$present" "$expected")" [ -z "$(new_names "$present" "$expected")" ]
    check "round $round: no file left over: $(new_names "$expected" "$present")" [ -z "$(new_names "$expected" "$present")" ]
    if [ "$user_file" = yes ]; then
        check "round $round: the user's file $scratch_name is untouched" cmp -s -- "$dir/$scratch_name" "$scratch/user_scratch"
    fi
    rm -rf -- "$dir"
}

# source_errors LOG STEM: the lines of a run's console and standard error
# that report errors in the source.
source_errors() {
    { cat -- "$1.out" && errors_of "$1"; } |
        grep -E 'ERR#|MISSING LABEL|ERROR\(S\)|: error: |: [0-9]+ errors?:'
}

# clear_failure LOG STATUS STEM: a run that did not end as alone ended with a
# failure that it names: exit status 2 with the reason on standard error,
# not ending with DONE!, and no source error that the run alone does not
# report (errors caused by another run are not clear, they are wrong). Nor
# is a failure over the old scratch file, which the other run removed: no
# run has any business with it.
clear_failure() {
    local log=$1 status=$2 stem=$3
    [ "$status" = 2 ] && [ -s "$log.err" ] || return 1
    ! grep -qF -- "$scratch_name" "$log.err" || return 1
    ! last_line "$log.out" | grep -q 'DONE!$' || return 1
    local line alone
    alone=$(source_errors "$ref/$stem" "$stem")
    while IFS= read -r line; do
        grep -qxF -- "$line" <<<"$alone" || return 1
    done < <(source_errors "$log" "$stem")
    return 0
}

# Two runs on one source, in one folder, at the same instant. What a run
# alone prints cannot be asked for word for word (one run may meet the
# other's staged files); how the run ended is the same.
round_of_one_source() {
    local round=$1 stem=$2 dir=$scratch/pair$1.$2
    local prefix=$scratch/logs/pair$1
    link_sources "$scratch/gen/$stem" "$dir"
    local before
    before=$(file_list "$dir")
    start_together "$program" "$dir" "$prefix" "$stem" "$stem"
    local i status succeeded=no log
    for i in 0 1; do
        wait "${pids[i]}"
        status=$?
        log=$prefix.$stem.$i
        if [ "$status" = "$(cat "$ref/$stem.status")" ] &&
            [ "$(ending "$log" "$stem")" = "$(ending "$ref/$stem" "$stem")" ]; then
            succeeded=yes
            pass
        else
            check "same source $stem, round $round, run $i: as alone or a clear failure; got status $status: $(tail -n 2 -- "$log.out") $(head -n 2 -- "$log.err")" \
                clear_failure "$log" "$status" "$stem"
        fi
    done
    local name
    while IFS= read -r name; do
        # Missing is allowed only when both runs failed.
        if [ -e "$dir/$name" ] || [ "$succeeded" = yes ]; then
            check "same source $stem, round $round: $name whole, as the run alone writes it" \
                same_state "$dir/$name" "$ref/$stem/$name"
        fi
    done <"$ref/$stem.new"
    local extra
    extra=$(new_names "$before"$'\n'"$(cat "$ref/$stem.new")" "$(file_list "$dir")")
    check "same source $stem, round $round: no file left over: $extra" [ -z "$extra" ]
    rm -rf -- "$dir"
}

for ((round = 1; round <= rounds; round++)); do
    round_of_different_sources "$round"
done
for ((round = 1; round <= pair_rounds; round++)); do
    round_of_one_source "$round" C1
    round_of_one_source "$round" C2
done
summary
