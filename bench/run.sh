#!/usr/bin/env bash
# Benchmark of kirn and wode against tools a user already has.
#
#   bench/run.sh            full size: kirn on 32,000 lines, wode on 1,000,000
#   bench/run.sh --small    a few seconds, to show that it still works
#
# It generates the inputs (bench/generate.py, seeded), checks that every
# program run on them ends with DONE! and that wode and m4 write the same
# bytes, then times in one hyperfine run, on the same files: cat of the input
# to a file (the I/O floor), awk numbering the kirn input, m4 on the twin of
# the wode input, and kirn and wode fed their dialogue on standard input.
# It prints the medians, their ratios, the peak memory of each program, how
# the time grows with ten times the input, kirn with a large against a
# small label table at the same size, and kirn beside awk on sources of
# several shapes (dense and sparse labels, comments after labels, many
# structure blocks, THEN-heavy lines), with user and system time each.
#
# Environment:
#   KIRN, WODE   programs to measure (default: built into BUILD_DIR)
#   KIRN_BEFORE  another kirn (an older build), timed in the same run beside
#                KIRN on every source shape: the shape table gains its column
#   WODE_BEFORE  another wode (an older build) timed beside them on the same
#                files, for figures before and after in one run
#   BUILD_DIR    build folder (default: build/ of this repository)
#   RUNS         timed runs per command (default 15, 3 with --small)
#   ROUNDS       rounds over all commands that share those runs (default 3,
#                1 with --small)
#   SEED         generator seed (default 1)
#   KEEP=1       keep the temporary folder and print its name
#   JSON=FILE    also copy hyperfine's JSON export to FILE
set -euo pipefail

size=full
for arg in "$@"; do
    case "$arg" in
        --small) size=small ;;
        -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
        *) echo "unknown option: $arg (try --help)" >&2; exit 2 ;;
    esac
done
size=${SIZE:-$size}

repo=$(cd "$(dirname "$0")/.." && pwd)
generate="$repo/bench/generate.py"
seed=${SEED:-1}

if [ "$size" = small ]; then
    kirn_lines=3200; kirn_low=50; kirn_high=870
    wode_lines=10000
    runs=${RUNS:-3}; rounds=${ROUNDS:-1}
else
    kirn_lines=32000; kirn_low=500; kirn_high=8700
    wode_lines=1000000
    runs=${RUNS:-15}; rounds=${ROUNDS:-3}
fi
# Source shapes, each measured beside awk on the same files:
# stem, generator shape, label-table entries at full size.
shapes=("DENSE labels 8700" "SPARSE labels 200" "NOTES comments 2000"
    "BLOCKS structures 8700" "THENS then 2000")
# One tenth of each size, for the growth ratio; same label density.
kirn_tenth=$((kirn_lines / 10)); kirn_tenth_labels=$((kirn_low / 10))
wode_tenth=$((wode_lines / 10))

# --- tools ------------------------------------------------------------------
missing=()
command -v hyperfine >/dev/null || missing+=(hyperfine)
command -v m4 >/dev/null || missing+=(m4)
[ -x /usr/bin/time ] || missing+=(time)
command -v python3 >/dev/null || missing+=(python3)
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
        echo "installing ${missing[*]}" >&2
        apt-get install -y "${missing[@]}" >/dev/null 2>&1 ||
            { apt-get update >/dev/null && apt-get install -y "${missing[@]}" >/dev/null; }
    else
        echo "missing: ${missing[*]}; install with: apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
fi

if [ -z "${KIRN:-}" ] || [ -z "${WODE:-}" ]; then
    build=${BUILD_DIR:-$repo/build}
    echo "building kirn and wode in $build" >&2
    cmake -S "$repo" -B "$build" >/dev/null
    cmake --build "$build" -j2 --target kirn wode >/dev/null
    KIRN=${KIRN:-$build/translator/kirn}
    WODE=${WODE:-$build/preprocessor/wode}
fi
KIRN=$(realpath "$KIRN"); WODE=$(realpath "$WODE")
KIRN_BEFORE=${KIRN_BEFORE:+$(realpath "$KIRN_BEFORE")}
wode_before=${WODE_BEFORE:+$(realpath "$WODE_BEFORE")}
awk_path=$(realpath "$(command -v awk)")

work=$(mktemp -d "${TMPDIR:-/tmp}/kirn-wode-bench.XXXXXX")
if [ "${KEEP:-0}" = 1 ]; then
    echo "keeping $work" >&2
else
    trap 'rm -rf "$work"' EXIT
fi
cd "$work"

# --- inputs -----------------------------------------------------------------
echo "generating inputs (seed $seed)" >&2
gen() { python3 "$generate" "$@" >/dev/null; }
gen kirn in --lines "$kirn_lines" --labels "$kirn_low" --seed "$seed" --stem LOW
gen kirn in --lines "$kirn_lines" --labels "$kirn_high" --seed "$((seed + 1))" --stem HIGH
gen kirn in --lines "$kirn_tenth" --labels "$kirn_tenth_labels" --seed "$((seed + 2))" --stem TENTH
for entry in "${shapes[@]}"; do
    read -r stem shape entries <<<"$entry"
    [ "$size" = small ] && entries=$((entries / 10))
    gen kirn in --lines "$kirn_lines" --labels "$entries" --seed "$seed" --stem "$stem" --shape "$shape"
done
gen wode in --lines "$wode_lines" --seed "$seed" --stem BIG
gen wode in --lines "$wode_tenth" --seed "$((seed + 1))" --stem SMALL
echo "checking that every run ends with DONE! and m4 agrees with wode" >&2
python3 "$generate" verify in --kirn "$KIRN" --wode "$WODE" >verify.txt ||
    { cat verify.txt >&2; echo "generated inputs did not pass" >&2; exit 1; }
if [ -n "$wode_before" ]; then
    python3 "$generate" verify in --kirn "$KIRN" --wode "$wode_before" >verify.txt ||
        { cat verify.txt >&2; echo "generated inputs did not pass WODE_BEFORE" >&2; exit 1; }
fi

# Each command runs in its own copy of the inputs, so that outputs written
# by one never stand in another's way.
for d in cat awk kirn kirn_before wode wode_before m4; do cp -r in "$d"; done
kfiles() { echo "$1.P $1CM.INC $1TL.INC"; }

names=(); commands=()
add() { names+=("$1"); commands+=("$2"); }
add cat_kirn   "cd cat && cat $(kfiles LOW) > out.txt"
add awk_kirn   "cd awk && $awk_path '{print NR\" \"\$0}' $(kfiles LOW) > out.txt"
add kirn       "cd kirn && printf 'LOW\n\n' | $KIRN > /dev/null"
add kirn_high  "cd kirn && printf 'HIGH\n\n' | $KIRN > /dev/null"
add kirn_tenth "cd kirn && printf 'TENTH\n\n' | $KIRN > /dev/null"
for entry in "${shapes[@]}"; do
    read -r stem _ <<<"$entry"
    add "awk_$stem" "cd awk && $awk_path '{print NR\" \"\$0}' $(kfiles "$stem") > out.txt"
    add "kirn_$stem" "cd kirn && printf '$stem\n\n' | $KIRN > /dev/null 2>&1"
done
if [ -n "$KIRN_BEFORE" ]; then
    for stem in LOW $(printf '%s\n' "${shapes[@]}" | cut -d' ' -f1); do
        add "before_$stem" "cd kirn_before && printf '$stem\n\n' | $KIRN_BEFORE > /dev/null 2>&1"
    done
fi
add cat_wode_in  "cd cat && cat BIG.M BIGLIB.ML > out.txt"
add cat_wode_out "cd cat && cat BIG.expected > out.txt"
add m4         "cd m4 && m4 -P BIG.m4 > out.txt"
add m4_tenth   "cd m4 && m4 -P SMALL.m4 > out.txt"
add wode       "cd wode && printf 'BIG\n\n' | $WODE > /dev/null"
add wode_tenth "cd wode && printf 'SMALL\n\n' | $WODE > /dev/null"
if [ -n "$wode_before" ]; then
    add wode_before "cd wode_before && printf 'BIG\n\n' | $wode_before > /dev/null"
fi

hf_args=()
for i in "${!names[@]}"; do hf_args+=(--command-name "${names[$i]}" "${commands[$i]}"); done
# The runs are spread over rounds of all commands, so that a change of load
# on the machine during the benchmark touches every command alike.
per_round=$(((runs + rounds - 1) / rounds))
echo "timing: hyperfine, $rounds round(s) of $per_round runs of each command" >&2
for round in $(seq "$rounds"); do
    hyperfine --style none --warmup 1 --runs "$per_round" --export-json "times_$round.json" \
        "${hf_args[@]}" >hyperfine.txt 2>&1 || { cat hyperfine.txt >&2; exit 1; }
done
python3 - "$rounds" <<'PY'
import json, statistics, sys
merged, user, system = {}, {}, {}
for round in range(1, int(sys.argv[1]) + 1):
    for result in json.load(open(f"times_{round}.json"))["results"]:
        merged.setdefault(result["command"], []).extend(result["times"])
        user.setdefault(result["command"], []).append(result["user"])
        system.setdefault(result["command"], []).append(result["system"])
results = [{"command": c, "times": t, "median": statistics.median(t),
            "user": statistics.mean(user[c]), "system": statistics.mean(system[c])}
           for c, t in merged.items()]
json.dump({"results": results}, open("times.json", "w"), indent=1)
PY
if [ -n "${JSON:-}" ]; then cp times.json "$JSON"; fi

# --- peak memory ------------------------------------------------------------
# Each program is started by /usr/bin/time itself, so that the figure is its
# own and not that of a shell around it.
echo "peak memory: /usr/bin/time -v" >&2
for stem in LOW HIGH TENTH BIG SMALL; do printf '%s\n\n' "$stem" >"answers_$stem"; done
peak() {  # name folder stdin program arguments...
    local name=$1 dir=$2 input=$3; shift 3
    local kb
    kb=$(cd "$dir" && /usr/bin/time -v "$@" <"$input" 2>&1 >out.txt |
        sed -n 's/.*Maximum resident set size (kbytes): //p')
    echo "$name $kb" >>memory.txt
}
: >memory.txt
# shellcheck disable=SC2046,SC2016 # kfiles gives separate words; awk's $0 is awk's
{
    peak cat_kirn cat /dev/null cat $(kfiles LOW)
    peak awk_kirn awk /dev/null "$awk_path" '{print NR" "$0}' $(kfiles LOW)
    peak kirn kirn ../answers_LOW "$KIRN"
    peak kirn_high kirn ../answers_HIGH "$KIRN"
    peak kirn_tenth kirn ../answers_TENTH "$KIRN"
    peak cat_wode_in cat /dev/null cat BIG.M BIGLIB.ML
    peak cat_wode_out cat /dev/null cat BIG.expected
    peak m4 m4 /dev/null m4 -P BIG.m4
    peak m4_tenth m4 /dev/null m4 -P SMALL.m4
    peak wode wode ../answers_BIG "$WODE"
    peak wode_tenth wode ../answers_SMALL "$WODE"
    if [ -n "$wode_before" ]; then peak wode_before wode_before ../answers_BIG "$wode_before"; fi
}

# --- report -----------------------------------------------------------------
python3 - "$size" "$awk_path" "$work" "${KIRN_BEFORE:-}" "${shapes[@]}" <<'EOF'
import json, sys
size, awk_path, work, before_path = sys.argv[1:5]
shape_stems = [entry.split()[0] for entry in sys.argv[5:]]
all_results = json.load(open(f"{work}/times.json"))["results"]
times = {r["command"]: r["median"] for r in all_results}
user = {r["command"]: r["user"] for r in all_results}
system = {r["command"]: r["system"] for r in all_results}
memory = dict(line.split() for line in open(f"{work}/memory.txt"))
info = {s: json.load(open(f"{work}/in/{s}.json")) for s in ("LOW", "HIGH", "TENTH", "BIG", "SMALL")}

rows = [
    ("cat_kirn", f"cat of the kirn input ({info['LOW']['source_lines']:,} lines, 3 files) to a file"),
    ("awk_kirn", f"{awk_path.split('/')[-1]} '{{print NR\" \"$0}}' on the kirn input"),
    ("kirn", f"kirn, {info['LOW']['output_lines']:,} lines out, {info['LOW']['label_entries']:,} label entries"),
    ("kirn_high", f"kirn, {info['HIGH']['output_lines']:,} lines out, {info['HIGH']['label_entries']:,} label entries"),
    ("kirn_tenth", f"kirn, {info['TENTH']['output_lines']:,} lines out (one tenth)"),
    ("cat_wode_in", f"cat of the wode input ({info['BIG']['source_lines']:,} lines) to a file"),
    ("cat_wode_out", f"cat of a file as big as wode's output ({info['BIG']['output_lines']:,} lines)"),
    ("m4", f"m4 -P on the twin, {info['BIG']['output_lines']:,} lines out"),
    ("m4_tenth", f"m4 -P on the twin, {info['SMALL']['output_lines']:,} lines out (one tenth)"),
    ("wode", f"wode, {info['BIG']['output_lines']:,} lines out"),
    ("wode_tenth", f"wode, {info['SMALL']['output_lines']:,} lines out (one tenth)"),
]
if "wode_before" in times:
    rows.append(("wode_before", f"WODE_BEFORE, {info['BIG']['output_lines']:,} lines out"))
print(f"\nBenchmark ({size} size), medians of hyperfine runs\n")
print("| command | median ms | peak RSS KiB |")
print("|---|---:|---:|")
for key, text in rows:
    print(f"| {text} | {times[key] * 1000:.2f} | {int(memory[key]):,} |")

def ratio(a, b):
    return times[a] / times[b]

print("\n| ratio | value | target |")
print("|---|---:|---:|")
for text, value, target in [
    ("kirn / awk", ratio("kirn", "awk_kirn"), "<= 1.0"),
    ("kirn / cat", ratio("kirn", "cat_kirn"), ""),
    ("wode / m4", ratio("wode", "m4"), "<= 0.167"),
    ("m4 / wode (times as fast)", ratio("m4", "wode"), ">= 6"),
] + ([("m4 / WODE_BEFORE (times as fast)", ratio("m4", "wode_before"), "")]
     if "wode_before" in times else []) + [
    ("wode / cat of its input", ratio("wode", "cat_wode_in"), ""),
    ("wode / cat of its output size", ratio("wode", "cat_wode_out"), ""),
    ("kirn growth, time(10x) / time(1x)", ratio("kirn", "kirn_tenth"), "<= 10.5"),
    ("wode growth, time(10x) / time(1x)", ratio("wode", "wode_tenth"), "<= 10.5"),
    ("m4 growth, time(10x) / time(1x)", ratio("m4", "m4_tenth"), ""),
    (f"kirn, {info['HIGH']['label_entries']:,} against {info['LOW']['label_entries']:,} label entries",
     ratio("kirn_high", "kirn"), "<= 1.15"),
]:
    print(f"| {text} | {value:.2f} | {target} |")
print("\nkirn beside awk on sources of several shapes (same files; user and system are means)\n")
before = ("| before ms | before / awk ", "|---:|---:") if before_path else ("", "")
print(f"| shape | lines out | label entries | awk ms {before[0]}| kirn ms | kirn / awk "
      "| awk user/sys ms | kirn user/sys ms |")
print(f"|---|---:|---:|---:{before[1]}|---:|---:|---:|---:|")
shape_ratios = []
for stem in ["LOW"] + shape_stems:
    shape = json.load(open(f"{work}/in/{stem}.json"))
    awk, kirn = ("awk_kirn", "kirn") if stem == "LOW" else (f"awk_{stem}", f"kirn_{stem}")
    shape_ratios.append(ratio(kirn, awk))
    older = (f"| {times[f'before_{stem}'] * 1000:.2f} | {ratio(f'before_{stem}', awk):.2f} "
             if before_path else "")
    print(f"| {shape.get('shape', 'mixed')} ({stem}) | {shape['output_lines']:,} | {shape['label_entries']:,} "
          f"| {times[awk] * 1000:.2f} {older}| {times[kirn] * 1000:.2f} | {shape_ratios[-1]:.2f} "
          f"| {user[awk] * 1000:.1f} / {system[awk] * 1000:.1f} | {user[kirn] * 1000:.1f} / {system[kirn] * 1000:.1f} |")
if before_path:
    print(f"\n(before: {before_path})")
print(f"\nkirn / awk over the shapes: {min(shape_ratios):.2f} to {max(shape_ratios):.2f} (target: at most 1.0)")
print(f"\n| peak memory | KiB | target |\n|---|---:|---:|")
print(f"| kirn at {info['LOW']['output_lines']:,} lines | {int(memory['kirn']):,} | <= 8192 |")
print(f"| wode at {info['BIG']['output_lines']:,} lines | {int(memory['wode']):,} | <= 4096 |")
print(f"| wode at {info['SMALL']['output_lines']:,} lines | {int(memory['wode_tenth']):,} | flat |")
EOF
