#!/usr/bin/env bash
# Stops runs of kirn or wode with a signal at random moments and checks
# what they leave:
#
#   SIGINT, SIGTERM  the run ends with the status of the signal (128 + its
#                    number, as for a process that the signal ended) or, if
#                    it finished first, as alone; the output and listing
#                    names hold what they held before the run or what a run
#                    alone leaves, never a partial file; no other file is
#                    left (no temporary file, no scratch file);
#   SIGKILL          nothing can be cleaned up, so the output and listing
#                    names are as above; on a file system with unnamed
#                    temporary files (O_TMPFILE) nothing else is left either,
#                    except at most a whole new output under its temporary
#                    name (killed between linking and renaming it); on other
#                    file systems the staged temporary files may remain.
#
# Every case runs with and without an old output (and listing) in the folder,
# on a clean source and on one with an error.
#
# usage: stopped_runs.sh PROGRAM KIRN WODE GENERATOR
#   PROGRAM    kirn or wode
#   GENERATOR  bench/generate.py
# STOPPED_RUNS_SEED repeats the random moments of an earlier run.
set -u
# shellcheck source=SCRIPTDIR/../lib.sh
. "$(dirname "${BASH_SOURCE[0]}")/../lib.sh"
# shellcheck source=SCRIPTDIR/common.sh
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"

[ $# -eq 4 ] || die 2 "usage: $0 kirn|wode KIRN WODE GENERATOR"
program=$1
kirn=$(realpath "$2") || exit 2
wode=$(realpath "$3") || exit 2
mkbas=
generator=$(realpath "$4") || exit 2
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
require_command python3 python3
require_command env coreutils

trials=12
seed=${STOPPED_RUNS_SEED:-$$}
RANDOM=$seed
echo "random seed $seed (STOPPED_RUNS_SEED=$seed repeats it)"

# Big sources, so that a run lasts long enough to be stopped in its middle.
# kirn's source is padded with comment lines, so that pass one (and the
# listing of the source with the error) takes about as long as pass two.
case $program in
    kirn)
        size=(--lines 30000 --pad 2)
        watched() { printf '%s\n' "$1.BAS" "$1.E"; }
        ;;
    wode)
        size=(--lines 400000)
        watched() { printf '%s\n' "$1.P"; }
        ;;
    *) die 2 "unknown program $program" ;;
esac

make_scratch
make_sources "$program" "$scratch/gen" S1 S2:error "${size[@]}"
mkdir "$scratch/logs" || exit 2

# set_up DIR STEM OLD: a run folder with the sources; with OLD=old, the
# output and listing names already hold files of an earlier run.
set_up() {
    link_sources "$scratch/gen/$2" "$1"
    if [ "$3" = old ]; then
        local name
        while IFS= read -r name; do
            printf 'old %s of an earlier run\r\n\032' "$name" >"$1/$name"
        done < <(watched "$2")
    fi
}

# The references: every case run alone, to the end. The slowest run sets
# the range of the moments at which the signals come; the fastest of three
# runs of a case says by when a run of that case cannot have finished.
longest=0
cases=()
declare -A fastest
for stem in S1 S2; do
    for old in none old; do
        case=$stem.$old
        cases+=("$case")
        set_up "$scratch/before/$case" "$stem" "$old"
        set_up "$scratch/ref/$case" "$stem" "$old"
        run_alone "$program" "$stem" "$scratch/ref/$case" "$scratch/ref/$case"
        fastest[$case]=$(cat "$scratch/ref/$case.time")
        for again in 1 2; do
            set_up "$scratch/timing/$case.$again" "$stem" "$old"
            run_alone "$program" "$stem" "$scratch/timing/$case.$again" "$scratch/timing/$case.$again"
            duration=$(cat "$scratch/timing/$case.$again.time")
            ((duration < fastest[$case])) && fastest[$case]=$duration
            ((duration > longest)) && longest=$duration
        done
        ((fastest[$case] > longest)) && longest=${fastest[$case]}
    done
done
rm -rf -- "$scratch/timing"
check "the clean source runs alone to DONE!" [ "$(cat "$scratch/ref/S1.none.status")" = 0 ]
check "the source with an error ends with errors alone" [ "$(cat "$scratch/ref/S2.none.status")" = 1 ]
[ "$failed" -eq 0 ] || die 1 "the generated sources do not suit the test"
echo "longest run alone: $longest us"

# Whether the test folders are on a file system that has O_TMPFILE.
if python3 -c 'import os, sys; os.close(os.open(sys.argv[1], os.O_TMPFILE | os.O_WRONLY, 0o600))' "$scratch" 2>/dev/null; then
    unnamed_files=yes
else
    unnamed_files=no
    echo "no O_TMPFILE in $scratch: temporary files left by SIGKILL are not checked"
fi

# as_before_or_after FILE BEFORE AFTER: FILE is as BEFORE or as AFTER.
as_before_or_after() {
    same_state "$1" "$2" || same_state "$1" "$3"
}

# one_of WORD CHOICE...: WORD is one of the CHOICEs.
one_of() {
    local word=$1 choice
    shift
    for choice in "$@"; do
        [ "$word" != "$choice" ] || return 0
    done
    return 1
}

# size_of FILE: its size in bytes, for a message.
size_of() {
    stat -c '%s bytes' -- "$1" 2>/dev/null || echo missing
}

# check_trial DIR CASE SIGNAL STATUS EARLY WHAT: what a stopped run left in
# DIR. EARLY=yes: the signal came before half the time of the fastest run
# alone, so the run cannot have finished first and must end by the signal.
check_trial() {
    local dir=$1 case=$2 signal=$3 status=$4 early=$5 what=$6
    local stem=${case%%.*}
    local before=$scratch/before/$case ref=$scratch/ref/$case
    local alone signalled
    alone=$(cat "$ref.status")
    signalled=$((128 + $(kill -l "$signal")))
    if [ "$early" = yes ]; then
        check "$what: stopped early in the run, exit status $status is $signalled" \
            [ "$status" = "$signalled" ]
    else
        check "$what: exit status $status is $signalled, or $alone as alone" \
            one_of "$status" "$signalled" "$alone"
    fi
    local name
    while IFS= read -r name; do
        if [ "$status" = "$alone" ]; then
            check "$what: the run finished, so $name is what a run alone leaves ($(size_of "$dir/$name"))" \
                same_state "$dir/$name" "$ref/$name"
        else
            check "$what: $name as before the run or what a run alone leaves ($(size_of "$dir/$name"))" \
                as_before_or_after "$dir/$name" "$before/$name" "$ref/$name"
        fi
    done < <(watched "$stem")
    local extra
    extra=$(LC_ALL=C comm -13 <(LC_ALL=C sort -u <(file_list "$before") <(file_list "$ref")) <(file_list "$dir"))
    [ "$signal" != KILL ] || extra=$(staged_leftovers "$dir" "$stem" "$ref" <<<"$extra")
    check "$what: no file left over: ${extra//$'\n'/ }" [ -z "$extra" ]
}

# Filters the left-over names of a killed run: drops the staged temporary
# files that SIGKILL may leave (.NAME.tmpPID_N). With O_TMPFILE the only one
# it may leave is a whole output that was linked but not yet renamed.
staged_leftovers() {
    local dir=$1 stem=$2 ref=$3 extra target
    while IFS= read -r extra; do
        [ -n "$extra" ] || continue
        while IFS= read -r target; do
            case $extra in
                ".$target.tmp"*)
                    if [ "$unnamed_files" = no ] || cmp -s -- "$dir/$extra" "$ref/$target"; then
                        continue 2
                    fi
                    ;;
            esac
        done < <(watched "$stem")
        printf '%s\n' "$extra"
    done
}

# wait_for_exec PID NAME: waits until the process PID runs the program NAME.
# Until then it is the shell that starts it, which ignores SIGINT as every
# background job of a script does, so a SIGINT would be lost.
wait_for_exec() {
    local comm
    while read -r comm 2>/dev/null <"/proc/$1/comm"; do
        [ "$comm" != "$2" ] || return 0
    done
    return 1
}

# A delay in [0, 1.2 x the longest run alone), as seconds for sleep.
random_delay() {
    local us=$((((RANDOM << 15) | RANDOM) % (longest * 6 / 5 + 1)))
    printf '%d.%06d' $((us / 1000000)) $((us % 1000000))
}

stopped=0
for signal in INT TERM KILL; do
    for ((trial = 0; trial < trials; trial++)); do
        case=${cases[trial % ${#cases[@]}]}
        stem=${case%%.*}
        dir=$scratch/trial.$signal.$trial
        set_up "$dir" "$stem" "${case#*.}"
        delay=$(random_delay)
        # Timed from before the start, as the runs alone are: by the time the
        # wait below sees the program, it may have run for a while.
        started=${EPOCHREALTIME/./}
        start_run "$program" "$stem" "$dir" "$scratch/logs/$signal.$trial" &
        pid=$!
        wait_for_exec "$pid" "$(basename -- "${!program}")"
        sleep "$delay"
        sent=${EPOCHREALTIME/./}
        kill -s "$signal" "$pid" 2>/dev/null
        # Quiet: the shell would report every run that SIGKILL ended.
        wait "$pid" 2>/dev/null
        status=$?
        early=no
        (((sent - started) * 2 < fastest[$case])) && early=yes
        [ "$status" = "$(cat "$scratch/ref/$case.status")" ] || stopped=$((stopped + 1))
        check_trial "$dir" "$case" "$signal" "$status" "$early" \
            "SIG$signal after $((sent - started)) us, $case"
        rm -rf -- "$dir"
    done
done
echo "$stopped of $((3 * trials)) runs were stopped before they finished"
# Runs that all finish before their signal test nothing.
check "some runs were stopped before they finished (else the sources are too small)" [ "$stopped" -gt 0 ]
summary
