#!/bin/bash
# A volume changed in the options window survives a restart: run 1 moves the
# main-volume slider and saves, playerConfig.json holds the value, run 2
# opens the options window on it. The runs share a temporary per-user folder,
# removed at the end, and may ask no host but 127.0.0.1.
#   options_volume_restart.sh GAME SCRIPTS_DIR
set -u
game=$1
scripts=$2
user=$(mktemp -d "${TMPDIR:-/tmp}/controlroom-options-XXXXXXXX")
trap 'rm -rf "$user"' EXIT
file="$user/Config/playerConfig.json"

fail() {
    echo "FAIL: $*"
    for log in "$user"/run*.log; do echo "--- $log"; tail -n 40 "$log"; done
    exit 1
}
run() {
    "$game" --headless --console-script "$scripts/$2" --user-dir "$user" --only-host 127.0.0.1 >"$user/run$1.log" 2>&1
}

run 1 options_volume_set.txt || fail "run 1 did not end with 0"
grep -q '"main": 0.5,' "$file" || fail "the saved main volume is not 0.5 in playerConfig.json"
grep -q '^\[ERROR\]' "$user/run1.log" && fail "run 1 logged an error"
run 2 options_volume_kept.txt || fail "run 2 did not open the options window on the saved volume"
grep -q '^\[ERROR\]' "$user/run2.log" && fail "run 2 logged an error"
echo "PASS"
