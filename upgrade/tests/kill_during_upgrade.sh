#!/usr/bin/env bash
# Kills hostiva-upgrade with SIGKILL at random moments of a run over a large version-100 data
# set; after every kill the data-set file must be the original byte for byte or a complete
# version-510 upgrade of it.
#   kill_during_upgrade.sh BIN_DIR [KILLS] [PERSONS] [STAYS]
set -euo pipefail
bin=$1
kills=${2:-20}
persons=${3:-100000}
stays=${4:-200000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/prog/Templet" "$work/data"
cp "$bin/hostiva-upgrade" "$work/prog/"
"$bin/hostiva-legacy-dataset" templates "$work/prog/Templet"
"$bin/hostiva-legacy-dataset" v100 "$work/master.db" "$persons" "$stays"
set_file=$work/data/set.db

fresh() {
    rm -f "$work"/data/*
    cp "$work/master.db" "$set_file"
}

# One undisturbed run gives the span the kills are spread over.
fresh
start=$(date +%s%N)
"$work/prog/hostiva-upgrade" "$set_file" 2>/dev/null
span_ms=$(( ($(date +%s%N) - start) / 1000000 ))
verdict=$("$bin/hostiva-legacy-dataset" verify "$set_file" "$work/master.db")
[ "$verdict" = upgraded ] || { echo "undisturbed run: $verdict"; exit 1; }
echo "undisturbed run: ${span_ms} ms, $persons persons, $stays stays"

originals=0
upgraded=0
for i in $(seq 1 "$kills"); do
    fresh
    rm -f "$work"/prog/Templet/*.src "$work"/prog/Templet/*.dest "$work"/prog/Templet/*.part-*
    delay_ms=$(( RANDOM * 32768 + RANDOM ))
    delay_ms=$(( delay_ms % (span_ms + span_ms / 10 + 1) ))
    "$work/prog/hostiva-upgrade" "$set_file" 2>/dev/null &
    pid=$!
    sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    verdict=$("$bin/hostiva-legacy-dataset" verify "$set_file" "$work/master.db") || {
        echo "kill $i after ${delay_ms} ms: $verdict"
        exit 1
    }
    if [ -f "$set_file.bak" ]; then
        cmp -s "$set_file.bak" "$work/master.db" || { echo "kill $i: backup differs"; exit 1; }
    fi
    [ "$verdict" = original ] && originals=$((originals + 1)) || upgraded=$((upgraded + 1))
    echo "kill $i after ${delay_ms} ms: $verdict"
done
echo "$kills kills: $originals left the original, $upgraded the finished upgrade, none anything else"
