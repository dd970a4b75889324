#!/usr/bin/env bash
# A duty played at speed 1 and one at the highest speed reach the same
# outcomes for the same seed: runs same_outcomes.txt both ways through
# RunGame.cmake and compares the incidents' spawn lines, their ends and the
# final scene counts.
# Arguments: cmake, RunGame.cmake, the game, hermetic_run, the scripts folder,
# the seed folder, the map counts of Monaco.
set -u
cmake="$1" run_game="$2" program="$3" hermetic="$4" scripts="$5" seed="$6" counts="$7"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # name, speed command, game arguments ('|'-separated)
    sed "s/@SPEED@/$2/" "$scripts/same_outcomes.txt" > "$work/$1.txt"
    "$cmake" "-DPROGRAM=$program" "-DARGS=$3" -DEXPECT_EXIT=zero "-DSEED=$seed" "-DNAME=same_outcomes_$1" \
        "-DHERMETIC_RUN=$hermetic" "-DSCRIPT=$work/$1.txt" -DCITY=monaco "-DMAP_COUNTS=$counts" \
        "-DSTART_PREFIX=$scripts/start/free_game.txt" -P "$run_game" > "$work/$1.log" 2>&1
    local rc=$?
    if [ $rc -ne 0 ]; then
        echo "the run at $1 failed:"; cat "$work/$1.log"; exit 1
    fi
    # What decides the duty's outcome: which scenes came, in order, how they
    # ended and what each cost. Two scenes ending within a step or two of each
    # other may log in either order (a spawn's location search is answered on a
    # worker thread), so the ends are compared as a set.
    grep -E 'SpawnSceneById id=|Scenes: incidents' "$work/$1.log" > "$work/$1.outcomes"
    grep -E 'Scene [^ ]+ ended by|Earned reputation .*\[finishScene\]' "$work/$1.log" | sort >> "$work/$1.outcomes"
}

run speed1 SetTimeSpeed1 "--headless|--fixed-dt|1" &
one=$!
run speed300 HoldGameSpeed "--headless" &
fast=$!
wait $one || exit 1
wait $fast || exit 1

if ! grep -q 'timed out=[1-9]' "$work/speed1.outcomes"; then
    echo "no scene timed out at speed 1: the comparison would prove nothing"; cat "$work/speed1.log"; exit 1
fi
if ! diff "$work/speed1.outcomes" "$work/speed300.outcomes"; then
    echo "the outcomes differ between speed 1 (<) and the highest speed (>)"
    echo "--- speed 1"; cat "$work/speed1.outcomes"; echo "--- speed 300"; cat "$work/speed300.outcomes"; exit 1
fi
cat "$work/speed1.outcomes"
echo "same outcomes at both speeds: $(grep -c 'finishScene' "$work/speed1.outcomes") scenes ended"
