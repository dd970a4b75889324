#!/bin/bash
# The play-through: run 1 plays a Monaco duty with the mouse from a fresh
# per-user folder (playthrough_duty.txt) and quits; run 2 starts the program
# again on the same folder and continues the saved game from the main menu
# (playthrough_continue.txt). Neither run may write an error line. The runs
# are hermetic (hermetic_run: a local map service, no other host).
#   playthrough.sh GAME HERMETIC_RUN SCRIPTS_DIR SEED_DIR headless|window [XVFB_RUN]
# Windowed, the runs go through XVFB_RUN in the current folder, where run 1's
# pictures stay; headless, the scripts' #screenshot lines are left out.
set -u
game=$1
hermetic=$2
scripts=$3
seed=$4
mode=$5
xvfb=${6:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/controlroom-playthrough-XXXXXXXX")
trap 'rm -rf "$work"' EXIT
user="$work/user"
mkdir -p "$user"
cp -r "$seed/." "$user/"

fail() {
    echo "FAIL: $*"
    for log in "$work"/run*.log; do echo "--- $log"; tail -n 60 "$log"; done
    exit 1
}
run() {
    local script="$work/$2"
    if [ "$mode" = headless ]; then
        sed '/^#screenshot /d' "$scripts/$2" >"$script"
        "$hermetic" "$user" -- "$game" --headless --console-script "$script" --user-dir "$user" \
            --only-host 127.0.0.1 >"$work/run$1.log" 2>&1
    else
        cp "$scripts/$2" "$script"
        ASAN_OPTIONS=detect_leaks=0 "$hermetic" "$user" -- "$xvfb" -a -s "-screen 0 1600x900x24" "$game" \
            --console-script "$script" --user-dir "$user" --only-host 127.0.0.1 >"$work/run$1.log" 2>&1
    fi
}

run 1 playthrough_duty.txt || fail "run 1 (the duty) did not end with 0"
grep -q '^\[ERROR\]' "$work/run1.log" && fail "run 1 wrote an error line"
grep -q 'Request to a host this run does not allow' "$work/run1.log" && fail "run 1 asked another host"
run 2 playthrough_continue.txt || fail "run 2 (continue) did not end with 0"
grep -q '^\[ERROR\]' "$work/run2.log" && fail "run 2 wrote an error line"
echo "PASS"
