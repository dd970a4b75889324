#!/bin/bash
# The player's files against what a machine does to a game that writes them:
# a run killed mid-write, a full disk, a per-user folder that cannot be
# written. Each run is hermetic (a local map service, no other host) on a
# fresh per-user folder, removed at the end.
#   save_faults.sh CHECK GAME HERMETIC_RUN SCRIPTS_DIR
# CHECK:
#   left_temporary_files  a start removes the temporary files of writes whose
#                         process is gone, and nothing else of the folder
#   full_disk             the save folder on a full disk (a small tmpfs in a
#                         user and mount namespace of the run's own; where none
#                         can be made, a file size limit): the escape menu's
#                         save and the duty's autosave fail, the player is told
#                         in the dialog each time, the files already there stay
#                         as they were and the duty goes on
#   read_only             the same with the save folder read-only (a read-only
#                         bind mount in such a namespace; where none can be
#                         made and the run is not root's, its modes); a per-user
#                         folder the game cannot write at all is refused at the
#                         start instead (the start's own check)
#   kill_game             a loaded game played through its management, a save
#                         of the player's, a duty and the next management, killed
#                         (SIGKILL) by the writer at points spread over all its
#                         writes (CONTROLROOM_WRITE_KILL_AT, a test build's), then
#                         started again: the last save that was complete loads
#                         with the duty number and money its file holds, and no
#                         temporary file is left
# A check that this machine cannot make exits with 77 (skipped).
set -u
check=$1
game=$2
hermetic=$3
scripts=$4
run=$(mktemp -d "${TMPDIR:-/tmp}/controlroom-faults-XXXXXXXX")
# KEEP_RUN_DIR in the environment keeps the run's folder and its log.
trap '[ -n "${KEEP_RUN_DIR:-}" ] || { chmod -R u+w "$run" 2>/dev/null; rm -rf "$run"; }' EXIT
user="$run/user"
mkdir -p "$user"
log="$run/run.log"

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

# Whether a user and mount namespace can be made here.
namespaces() { unshare -Urm true 2>/dev/null; }

# The files of the save folder with their check sums, one a line.
sums() { (cd "$1" && find . -type f ! -name filler -print0 | sort -z | xargs -0 -r sha256sum); }

# The prepared game, then the run that cannot save: $1 is what the namespace
# does to the folder before the game starts, $2 the reason the player is told.
save_fails() {
    local setup=$1 reason=$2 fallback=$3 at_start=${4:-}
    cp -r "$scripts/../seeds/free_game/Config" "$user/"
    run_game --console-script "$scripts/save_faults/prepare.txt" || fail "the prepared run did not end with 0"
    local before after
    before=$(sums "$user/Saves")
    grep -q 'globalProgress.json' <<<"$before" || fail "the prepared run left no career progress"
    sed "s/@REASON@/$reason/; s|^@AT_START@\$|$at_start|" "$scripts/save_faults/save_fails.txt" >"$run/save_fails.txt"
    local copy="$run/after"
    mkdir -p "$copy"
    local args=(--headless --user-dir "$user" --only-host 127.0.0.1 --console-script "$run/save_fails.txt")
    if [ -n "$setup" ]; then
        # The namespace's mounts go with it: what the game left is copied out first.
        unshare -Urm bash -c "set -e; $setup; set +e; \"\$@\"; rc=\$?; cp -a '$user/Saves/.' '$copy/'; exit \$rc" \
            bash "$game" "${args[@]}" >>"$log" 2>&1 || fail "the run that could not save did not end with 0"
    else
        (eval "$fallback"; "$game" "${args[@]}") >>"$log" 2>&1 || fail "the run that could not save did not end with 0"
        cp -a "$user/Saves/." "$copy/"
    fi
    after=$(sums "$copy")
    [ "$before" = "$after" ] || fail "the save folder changed: before
$before
after
$after"
    [ "$(grep -c '^\[INFO\] Told the player: The game could not be saved' "$log")" -ge 3 ] ||
        fail "the player was not told of each failed save"
    grep -q '^Duty started$\|\] Duty started$' "$log" || fail "the duty did not start"
    return 0
}

full_disk() {
    if namespaces; then
        # The folder's files fit; the rest of the disk is filled.
        save_fails "mkdir -p '$run/keep'; cp -a '$user/Saves/.' '$run/keep/';
                    kb=\$(( \$(du -sk '$run/keep' | cut -f1) + 64 ));
                    mount -t tmpfs -o size=\${kb}k tmpfs '$user/Saves'; cp -a '$run/keep/.' '$user/Saves/';
                    dd if=/dev/zero of='$user/Saves/filler' bs=4k 2>/dev/null || true" \
                   "No space left on device" ""
    else
        # No file may grow past 200 KiB (the games are larger); the signal
        # such a write sends is ignored, so the write fails instead.
        save_fails "" "File too large" "trap '' XFSZ; ulimit -f 200"
    fi
}

read_only() {
    if namespaces; then
        save_fails "mount --bind '$user/Saves' '$user/Saves'; mount -o remount,bind,ro '$user/Saves'" \
                   "Read-only file system" ""
    elif [ "$(id -u)" != 0 ]; then
        save_fails "" "Permission denied" "chmod -R a-w '$user/Saves'"
        chmod -R u+w "$user"
    else
        echo "SKIP: neither a namespace nor file modes can make a read-only folder for root here"
        exit 77
    fi
}

# A top-level number of a game file ("dutyNumber", "money").
field() { grep -m1 -o "^    \"$2\": [0-9-]*" "$1" | grep -o '[0-9-]*$'; }

kill_game() {
    cp -r "$scripts/../seeds/free_game/Config" "$user/"
    run_game --console-script "$scripts/save_faults/prepare.txt" || fail "the prepared run did not end with 0"
    cp -a "$user" "$run/prepared"
    # The writer's steps in a whole run, its write calls of at most 64 KiB.
    CONTROLROOM_WRITE_TRACE="$run/trace.txt" CONTROLROOM_WRITE_CHUNK=65536 \
        run_game --console-script "$scripts/save_faults/kill_play.txt" || fail "the traced run did not end with 0"
    local steps
    steps=$(tail -n 1 "$run/trace.txt" | cut -d' ' -f1)
    [ "${steps:-0}" -ge 40 ] || fail "the traced run made only ${steps:-0} steps"
    local points=${KILL_POINTS:-12} i at rc runs=0 met=0 lost=0 last name duty money
    for ((i = 0; i < points; ++i)); do
        at=$(( 1 + (steps - 1) * i / (points - 1) ))
        rm -rf "$user" "$run/kill.txt"
        cp -a "$run/prepared" "$user"
        CONTROLROOM_WRITE_TRACE="$run/kill.txt" CONTROLROOM_WRITE_CHUNK=65536 CONTROLROOM_WRITE_KILL_AT=$at \
            run_game --console-script "$scripts/save_faults/kill_play.txt"
        rc=$?
        runs=$((runs + 1))
        [ $rc -eq 137 ] && met=$((met + 1))
        # The last game file this run replaced before it died; else the prepared run's save.
        last=$(awk '$2 == "renamed" && $3 ~ /\/Saves\/Save_[^\/]*\.json$/ && $3 !~ /\.info\.json$/ { p = $3 } END { print p }' \
            "$run/kill.txt")
        name=$(basename "${last:-Save_mine.json}" .json)
        duty=$(field "$user/Saves/$name.json" dutyNumber)
        money=$(field "$user/Saves/$name.json" money)
        sed "s/@LAST@/$name/; s/@DUTY@/$duty/; s/@MONEY@/$money/" "$scripts/save_faults/kill_again.txt" >"$run/again.txt"
        echo "killed at step $at of $steps ($(tail -n 1 "$run/kill.txt" | cut -d' ' -f2,3 | sed "s|$user/||")):" \
             "the next start loads $name, duty ${duty:-?}, money ${money:-?}"
        if [ -z "$duty" ] || [ -z "$money" ] || ! run_game --console-script "$run/again.txt"; then
            lost=$((lost + 1))
            echo "killed at step $at of $steps: $name (duty ${duty:-?}, money ${money:-?}) did not load as it was saved"
        fi
        find "$user" -regextype posix-extended -regex '.*\.tmp[0-9]+(_[0-9]+)?' | grep . &&
            fail "killed at step $at: temporary files remain after the next start"
    done
    echo "kill runs: $runs, faults met: $met, saves lost: $lost"
    [ $met -eq $runs ] || fail "only $met of $runs runs were killed by their writer"
    [ $lost -eq 0 ] || fail "$lost saves lost"
    return 0
}

case "$check" in
    left_temporary_files) left_temporary_files ;;
    full_disk) full_disk ;;
    read_only) read_only ;;
    kill_game) kill_game ;;
    *) fail "no check named $check" ;;
esac
echo "PASS"
