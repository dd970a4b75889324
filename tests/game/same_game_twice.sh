#!/bin/bash
# One seed, one binary, the same game: the census's free game of a seed played
# twice at once (each run the other's load) logs the same lines, but for those
# that tell how long the machine took or where a run's files are. A draw from
# an unseeded source, the wall clock read in the game, or an order that follows
# where objects stand in memory shows as the first line that differs.
#   same_game_twice.sh CENSUS_SH GAME HERMETIC_RUN DATA_DIR OUT_DIR KNOWN_DEFAULTS
set -u
census=$1 game=$2 hermetic=$3 data=$4 out=$5 known=$6
rm -rf "$out" && mkdir -p "$out"
# Two duties: the loading screen before the second shows a drawn tip.
for run in one two; do
    bash "$census" "$game" "$hermetic" "$data" "$out/$run" --games 1 --first-seed 4 --duties 2 --cities monaco \
        --jobs 1 --known "$known" >"$out/$run.out" 2>&1 &
done
wait
for run in one two; do
    if ! grep -q "^monaco-4: exit 0" "$out/$run.out"; then
        echo "FAIL: run $run did not end well"; cat "$out/$run.out"; exit 1
    fi
done
# What only the machine decides: timings, memory, the run's own folder and
# port, and when the save writer's thread reports a file written.
what_happened() {
    sed -E -e 's#'"$out"'/(one|two)/#OUT/#g' -e 's/[0-9]+(\.[0-9]+)? ?ms\b/N ms/g' -e 's/ms=[0-9]+/ms=N/g' \
        -e 's/(memory|own|resident)Kb=[0-9]+/\1Kb=N/g' -e 's/Memory used [0-9]+/Memory used N/' -e 's/port [0-9]+/port N/' \
        -e 's/(fromDisk|fromDiskWater) [0-9]+/\1 N/' -e 's/(SearchTime|Draw2?) ?=[0-9.]+/\1=N/' "$1" |
        grep -v -e '^\[INFO\] Saved OUT/' -e '^\[INFO\] Global progress file saved'
}
what_happened "$out/one/runs/monaco-4.log" >"$out/one.lines"
what_happened "$out/two/runs/monaco-4.log" >"$out/two.lines"
if ! cmp -s "$out/one.lines" "$out/two.lines"; then
    echo "FAIL: the same seed played two games; the first lines that differ:"
    diff "$out/one.lines" "$out/two.lines" | head -20
    exit 1
fi
echo "PASS ($(wc -l <"$out/one.lines") lines alike)"
