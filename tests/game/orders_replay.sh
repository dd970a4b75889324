#!/usr/bin/env bash
# A duty's orders replayed give the same duty: orders_recorded.txt plays a
# seeded Monaco duty with the mouse and writes its orders; a second run on the
# same per-user folder plays orders_replayed.txt, which clicks nothing and
# replays them. The end-of-duty summaries' figures and incident rows must be
# the same, and the replay must have given every order.
# Arguments: the game, hermetic_run, the scripts folder, the seed folder and
# the pair's name (orders: orders_recorded.txt and orders_replayed.txt).
set -u
game="$1" hermetic="$2" scripts="$3" seed="$4" pair="${5:-orders}"
user=$(mktemp -d "${TMPDIR:-/tmp}/controlroom-orders-XXXXXXXX")
trap 'rm -rf "$user"' EXIT
cp -r "$seed/." "$user"

run() {  # name of the script, without .txt
    sed 's/@CITY@/monaco/' "$scripts/start/free_game.txt" > "$user/$1.txt"
    cat "$scripts/$1.txt" >> "$user/$1.txt"
    if ! "$hermetic" "$user" -- "$game" --headless --console-script "$user/$1.txt" --user-dir "$user" \
        --only-host 127.0.0.1 > "$user/$1.log" 2>&1; then
        echo "FAIL: the run of $1 did not end with 0"; tail -n 80 "$user/$1.log"; exit 1
    fi
    grep -E '^\[INFO\] Duty summary (figure|incident) ' "$user/$1.log" > "$user/$1.summary"
}

run "${pair}_recorded"
run "${pair}_replayed"
[ -s "$user/${pair}_recorded.summary" ] || { echo "FAIL: the recorded duty's summary shows no figures"; exit 1; }
if ! diff "$user/${pair}_recorded.summary" "$user/${pair}_replayed.summary"; then
    echo "FAIL: the replayed duty ended otherwise than the recorded one"; exit 1
fi
# Every recorded order was given again, in its order.
grep -E '^\[INFO\] Order: ' "$user/${pair}_recorded.log" > "$user/recorded.orders"
grep -E '^\[INFO\] Order: ' "$user/${pair}_replayed.log" > "$user/replayed.orders"
if ! diff "$user/recorded.orders" "$user/replayed.orders"; then
    echo "FAIL: the replay gave other orders"; exit 1
fi
grep -q 'Replayed order .* refused' "$user/${pair}_replayed.log" && { echo "FAIL: a replayed order was refused"; exit 1; }
echo "PASS"
