#!/usr/bin/env bash
# Kills hostiva-upgrade with SIGKILL at random moments of a run over a large version-100 data
# set; after every kill the data-set file must open and be the original byte for byte or a
# complete version-510 upgrade of it, and a backup left beside it must be the original.
#   kill_during_upgrade.sh BIN_DIR [KILLS] [PERSONS] [STAYS] [AT_ONCE]
# One data set is generated and copied for every kill; AT_ONCE kills run side by side.
set -euo pipefail
bin=$1
kills=${2:-20}
persons=${3:-100000}
stays=${4:-200000}
at_once=${5:-4}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/hostiva-upgrade-testdata" v100 "$work/master.db" "$persons" "$stays"

# A program folder of its own (the program and the templates the build made) for each run.
place() {
    local dir=$1
    mkdir -p "$dir/prog/Templet" "$dir/data"
    cp "$bin/hostiva-upgrade" "$dir/prog/"
    cp "$bin"/Templet/*.tem "$dir/prog/Templet/"
    cp "$work/master.db" "$dir/data/set.db"
}

# Undisturbed runs, as many side by side as the kills will run, give the span the kills are
# spread over.
run_whole() {
    local dir=$work/free$1
    place "$dir"
    local start
    start=$(date +%s%N)
    "$dir/prog/hostiva-upgrade" "$dir/data/set.db" 2>/dev/null || true
    local ms=$(( ($(date +%s%N) - start) / 1000000 ))
    local verdict
    verdict=$("$bin/hostiva-upgrade-testdata" verify "$dir/data/set.db" "$work/master.db") || true
    echo "$ms $verdict" >"$work/free$1.txt"
    rm -rf "$dir"
}
for i in $(seq 1 "$at_once"); do run_whole "$i" & done
wait
span_ms=0
for i in $(seq 1 "$at_once"); do
    read -r ms verdict <"$work/free$i.txt"
    [ "$verdict" = upgraded ] || { echo "undisturbed run $i: $verdict"; exit 1; }
    (( ms > span_ms )) && span_ms=$ms
done
echo "undisturbed runs ($at_once side by side): up to ${span_ms} ms, $persons persons, $stays stays"

# Kill i: start a run, kill it after its delay, judge what the data set became.
kill_once() {
    local i=$1 delay_ms=$2 dir=$work/run$1
    place "$dir"
    "$dir/prog/hostiva-upgrade" "$dir/data/set.db" 2>/dev/null &
    local pid=$!
    sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    local verdict
    verdict=$("$bin/hostiva-upgrade-testdata" verify "$dir/data/set.db" "$work/master.db") ||
        verdict="FAILED $verdict"
    if [ -f "$dir/data/set.db.bak" ] && ! cmp -s "$dir/data/set.db.bak" "$work/master.db"; then
        verdict="FAILED backup differs"
    fi
    echo "kill $i after ${delay_ms} ms: $verdict" >"$work/verdict$i"
    rm -rf "$dir"
}

# Kill i falls at a random moment of the i-th of as many equal slices of the span and a bit
# more, so that the kills cover the whole run and the moments after its end.
window_ms=$(( span_ms + span_ms * 3 / 20 ))
for i in $(seq 1 "$kills"); do
    delay_ms=$(( ((i - 1) * window_ms + (RANDOM * 32768 + RANDOM) % (window_ms + 1)) / kills ))
    # A new run starts as soon as one of the running ones has been judged.
    while (( $(jobs -rp | wc -l) >= at_once )); do wait -n || true; done
    kill_once "$i" "$delay_ms" &
done
wait

originals=0
upgraded=0
failed=0
for i in $(seq 1 "$kills"); do
    line=$(cat "$work/verdict$i")
    echo "$line"
    case $line in
    *": original") originals=$((originals + 1)) ;;
    *": upgraded") upgraded=$((upgraded + 1)) ;;
    *) failed=$((failed + 1)) ;;
    esac
done
echo "$kills kills: $originals left the original, $upgraded the finished upgrade, $failed anything else"
[ "$failed" -eq 0 ]
