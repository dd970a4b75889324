#!/bin/bash
# The player's files against what a machine does to a game that writes them:
# a run killed mid-write, a full disk, a per-user folder that cannot be
# written. Each run is hermetic (a local map service, no other host) on a
# fresh per-user folder, removed at the end.
#   save_faults.sh CHECK GAME HERMETIC_RUN SCRIPTS_DIR
# CHECK:
#   left_temporary_files  a start removes the temporary files of writes whose
#                         process is gone, and nothing else of the folder
set -u
check=$1
game=$2
hermetic=$3
scripts=$4
user=$(mktemp -d "${TMPDIR:-/tmp}/controlroom-faults-XXXXXXXX")
trap 'rm -rf "$user"' EXIT
log="$user/run.log"

fail() {
    echo "FAIL: $*"
    [ -f "$log" ] && tail -n 60 "$log"
    exit 1
}

# Runs the game on the per-user folder with the arguments given.
run_game() {
    "$hermetic" "$user" -- "$game" --headless --user-dir "$user" --only-host 127.0.0.1 "$@" >>"$log" 2>&1
}

# Above the kernel's largest process id: no process runs with it.
gone=99999999

left_temporary_files() {
    mkdir -p "$user/Saves" "$user/Config" "$user/Saves/old"
    local left=("Saves/killme.json.tmp$gone" "Saves/killme.info.json.tmp${gone}_4" "Config/playerConfig.json.tmp$gone"
                "Saves/old/Save_slot1.json.tmp${gone}_0")
    # The player's files, look-alikes and the temporary file of a process that
    # runs (process 1 always does) stay.
    local kept=("Saves/killme.json" "Saves/notes.txt" "Saves/killme.json.tmp" "Saves/killme.json.tmpold"
                "Saves/copy.json.tmp$gone.bak" "Saves/busy.json.tmp1")
    local f
    for f in "${left[@]}" "${kept[@]}"; do printf '{"kept": "%s"}' "$f" >"$user/$f"; done
    run_game --frames 30 || fail "the run did not end with 0"
    for f in "${left[@]}"; do [ -e "$user/$f" ] && fail "$f is still there"; done
    for f in "${kept[@]}"; do
        [ "$(cat "$user/$f" 2>/dev/null)" = "{\"kept\": \"$f\"}" ] || fail "$f was removed or changed"
    done
    grep -q "killme.json.tmp$gone, left by an interrupted write" "$log" || fail "the removal was not logged"
    # The run's own writes left nothing behind either.
    find "$user" -regextype posix-extended -regex '.*\.tmp[0-9]+(_[0-9]+)?' ! -name busy.json.tmp1 | grep . &&
        fail "temporary files remain"
    return 0
}

case "$check" in
    left_temporary_files) left_temporary_files ;;
    *) fail "no check named $check" ;;
esac
echo "PASS"
