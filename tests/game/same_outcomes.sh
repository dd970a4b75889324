#!/usr/bin/env bash
# A duty played at speed 1 and one at the highest speed reach the same
# outcomes for the same seed: runs same_outcomes.txt both ways through
# RunGame.cmake and compares the incidents' spawn lines, their ends and the
# final scene counts. With a virtual-display launcher as the eighth argument
# it compares a headless run with a windowed one instead, both at the highest
# speed: a scripted window steps at the fixed step and plays the same game.
# With a script of its own and a map service (ninth and tenth) the window
# comparison plays that script as it stands, from the menu, with the map
# service beside each run, the window taking the script's pictures (in the
# work folder) and the headless run none: what a window builds or draws
# alone must not move the game.
# Arguments: cmake, RunGame.cmake, the game, hermetic_run, the scripts folder,
# the seed folder, the map counts of Monaco[, the launcher[, the script, the
# map service]].
set -u
cmake="$1" run_game="$2" program="$3" hermetic="$4" scripts="$5" seed="$6" counts="$7" launcher="${8:-}"
own_script="${9:-}" map_service="${10:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # name, speed command, game arguments ('|'-separated)[, program]
    local start=(-DCITY=monaco "-DMAP_COUNTS=$counts" "-DSTART_PREFIX=$scripts/start/free_game.txt")
    if [ -n "$own_script" ]; then
        cp "$scripts/$own_script" "$work/$1.txt"
        start=("-DMAP_SERVICE=$map_service")
        [ -n "${4:-}" ] || start+=(-DSTRIP_SCREENSHOTS=ON)
    else
        sed "s/@SPEED@/$2/" "$scripts/same_outcomes.txt" > "$work/$1.txt"
    fi
    "$cmake" "-DPROGRAM=${4:-$program}" "-DARGS=$3" -DEXPECT_EXIT=zero "-DSEED=$seed" "-DNAME=same_outcomes_$1" \
        "-DHERMETIC_RUN=$hermetic" "-DSCRIPT=$work/$1.txt" "${start[@]}" \
        "-DKNOWN_DEFAULTS=$(dirname "$run_game")/seam_defaults_known.txt" -P "$run_game" > "$work/$1.log" 2>&1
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

if [ -n "$launcher" ]; then
    first=headless second=window
    run headless HoldGameSpeed "--headless" &
    one=$!
    (cd "$work" && ASAN_OPTIONS=detect_leaks=0 run window HoldGameSpeed "-s|-screen 0 1600x900x24|$program" "$launcher") &
    two=$!
else
    first=speed1 second=speed300
    run speed1 SetTimeSpeed1 "--headless|--fixed-dt|1" &
    one=$!
    run speed300 HoldGameSpeed "--headless" &
    two=$!
fi
wait $one || exit 1
wait $two || exit 1

if ! grep -q 'timed out=[1-9]' "$work/$first.outcomes"; then
    echo "no scene timed out in the $first run: the comparison would prove nothing"; cat "$work/$first.log"; exit 1
fi
if ! diff "$work/$first.outcomes" "$work/$second.outcomes"; then
    echo "the outcomes differ between the $first run (<) and the $second run (>)"
    echo "--- $first"; cat "$work/$first.outcomes"; echo "--- $second"; cat "$work/$second.outcomes"; exit 1
fi
cat "$work/$first.outcomes"
echo "same outcomes in the $first and $second runs: $(grep -c 'finishScene' "$work/$first.outcomes") scenes ended"
