#!/bin/bash
# A player's run with the default configuration (player_starts_again.txt):
# every expectation of the script holds, no error line is written, and the
# saves made after EnableCheats say so (the campaign's autosave too, which
# Continue loaded and its management wrote again). The run is hermetic (a
# local map service, no other host) on a fresh per-user folder, removed at
# the end.
#   player_starts_again.sh GAME HERMETIC_RUN SCRIPTS_DIR
set -u
game=$1
hermetic=$2
scripts=$3
user=$(mktemp -d "${TMPDIR:-/tmp}/controlroom-player-XXXXXXXX")
trap 'rm -rf "$user"' EXIT
log="$user/run.log"
saves="$user/Saves"

fail() {
    echo "FAIL: $*"
    tail -n 80 "$log"
    exit 1
}

"$hermetic" "$user" -- "$game" --headless --console-script "$scripts/player_starts_again.txt" --user-dir "$user" \
    --only-host 127.0.0.1 >"$log" 2>&1 || fail "the run did not end with 0"
grep -q '^\[ERROR\]' "$log" && fail "the run wrote an error line"
grep -q 'Request to a host this run does not allow' "$log" && fail "the run asked another host"
grep -Eq '"cheatsUsed": *true' "$saves/cheated.json" || fail "the save made after EnableCheats does not say cheatsUsed"
# Leaving for the menu autosaved the cheated campaign, and Continue loaded it.
grep -Eq '"cheatsUsed": *true' "$saves/Save_campaign_autosave_Monaco.json" ||
    fail "the campaign's autosave, written after the cheats, does not say cheatsUsed"
ls "$saves"/Save_free_game_autosave_*_NORMAL.json >/dev/null 2>&1 || fail "the free game's autosave is gone"
echo "PASS"
