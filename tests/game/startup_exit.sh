#!/bin/bash
# The clean-exit record across runs: a normal quit leaves "clean" for the next
# run, a run killed with SIGKILL leaves "dirty". The runs share a temporary
# per-user folder, removed at the end, and may ask no host but 127.0.0.1.
#   startup_exit.sh GAME
set -u
game=$1
user=$(mktemp -d "${TMPDIR:-/tmp}/controlroom-startup_exit-XXXXXXXX")
trap 'rm -rf "$user"' EXIT
file="$user/Config/playerConfig.json"

fail() {
    echo "FAIL: $*"
    for log in "$user"/run*.log; do echo "--- $log"; tail -n 30 "$log"; done
    exit 1
}
wait_for_file() {
    for _ in $(seq 1 600); do
        grep -q "$1" "$file" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "timed out waiting for '$1' in $file"
}
# Starts the game fed from a pipe that stays open, so it runs until told.
start() {
    local fifo="$user/stdin.$1"
    mkfifo "$fifo"
    "$game" --headless --console-stdin --user-dir "$user" --only-host 127.0.0.1 <"$fifo" >"$user/run$1.log" 2>&1 &
    pid=$!
    exec 3>"$fifo"
}

start 1
wait_for_file '"wasCleanExit": false'
echo "#quit 0" >&3
exec 3>&-
wait "$pid" || fail "run 1 did not end with 0"
grep -q "Last exit clean" "$user/run1.log" || fail "run 1 into an empty folder did not record clean"
grep -q '"wasCleanExit": true' "$file" || fail "a normal quit did not mark the exit clean"

start 2
wait_for_file '"wasCleanExit": false'
grep -q "Last exit clean" "$user/run2.log" || fail "run 2 after a normal quit did not record clean"
kill -KILL "$pid"
wait "$pid" 2>/dev/null
exec 3>&-
grep -q '"wasCleanExit": false' "$file" || fail "the killed run did not leave false on disk"

"$game" --headless --frames 3 --user-dir "$user" --only-host 127.0.0.1 >"$user/run3.log" 2>&1 || fail "run 3 did not end with 0"
grep -q "Last exit dirty" "$user/run3.log" || fail "the run after a killed one did not record dirty"
grep -q '"wasCleanExit": true' "$file" || fail "the quit after --frames did not mark the exit clean"
echo "PASS"
