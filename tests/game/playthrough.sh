#!/bin/bash
# The play-through: runs of the game, one after the other, on one per-user
# folder made fresh from SEED_DIR. By default run 1 plays a Monaco duty with
# the mouse (playthrough_duty.txt) and quits; run 2 starts the program again
# on the same folder and continues the saved game from the main menu
# (playthrough_continue.txt; any script named *_continue.txt is checked as
# a continue run). No run may write an error line. The runs are
# hermetic (hermetic_run: a local map service, no other host).
#   playthrough.sh GAME HERMETIC_RUN SCRIPTS_DIR SEED_DIR headless|window [XVFB_RUN|-] [STEP...]
# A STEP is SCRIPT (run it whole), SCRIPT@MARK (run it up to its comment line
# "# quit here: MARK", then quit as a player closing the program would) or
# "fresh" (the per-user folder made anew from SEED_DIR).
# Windowed, the runs go through XVFB_RUN in the current folder, where the
# pictures stay; headless, each #screenshot line only takes its frame, so
# both step the same frames and play the same game.
# KEEP_WORK=1 in the environment keeps the runs' folder (scripts, logs, saves).
set -u
game=$1
hermetic=$2
scripts=$3
seed=$4
mode=$5
xvfb=${6:--}
shift 6 2>/dev/null || shift $#
steps=("$@")
[ ${#steps[@]} -eq 0 ] && steps=(playthrough_duty.txt playthrough_continue.txt)
work=$(mktemp -d "${TMPDIR:-/tmp}/controlroom-playthrough-XXXXXXXX")
trap '[ -n "${KEEP_WORK:-}" ] && echo "kept $work" || rm -rf "$work"' EXIT
user="$work/user"
fresh() {
    rm -rf "$user"
    mkdir -p "$user"
    cp -r "$seed/." "$user/"
}
fresh

fail() {
    echo "FAIL: $*"
    for log in "$work"/run*.log; do echo "--- $log"; tail -n 60 "$log"; done
    exit 1
}
# run N SCRIPT [MARK]
run() {
    local script="$work/run$1.txt"
    local source="$scripts/$2"
    if [ -n "${3:-}" ]; then
        grep -qx "# quit here: $3" "$source" || fail "$2 has no quit mark '$3'"
        sed "/^# quit here: $3\$/q" "$source" >"$script"
        echo "#quit 0" >>"$script"
    else
        cp "$source" "$script"
    fi
    if [ "$mode" = headless ]; then
        sed -i 's/^#screenshot .*/#wait-frames 0/' "$script"
        # What a window alone judges goes with the pictures (as RunGame.cmake does).
        sed -i -E 's/^#expect-error Layout fault: text too faint against its background.*/#wait-frames 0/' "$script"
        "$hermetic" "$user" -- "$game" --headless --console-script "$script" --user-dir "$user" \
            --only-host 127.0.0.1 >"$work/run$1.log" 2>&1
    else
        ASAN_OPTIONS=detect_leaks=0 "$hermetic" "$user" -- "$xvfb" -a -s "-screen 0 1600x900x24" "$game" \
            --console-script "$script" --user-dir "$user" --only-host 127.0.0.1 >"$work/run$1.log" 2>&1
    fi
}

# The seam defaults a run's play reached (the game's report at its end) that
# the known list does not name.
known="$(dirname "$0")/seam_defaults_known.txt"
unknown_defaults() {
    awk 'NR == FNR { if ($1 !~ /^#/) k[$1] = 1; next }
         /Seam default reached: / { sub(/.*Seam default reached: /, ""); sub(/[ \t\r]+$/, ""); if (!($0 in k)) print }' \
        "$known" "$1"
}

# The value last logged for a stored number field ("DebugFieldLevelData NAME")
# in a run's log: the first number line after the command, as a background
# save's line may come between the two.
field() {
    awk -v cmd="> DebugFieldLevelData $2" '
        $0 == cmd { want = 1; next }
        want && /^\[INFO\] -?[0-9.]+$/ { v = $2; want = 0 }
        END { print v }' "$1"
}
# A whole continue run shows the duty and money that the run before it last
# logged (the game it saved); a quit run's save is the one it continued from.
saved_duty=
saved_money=
n=0
for step in "${steps[@]}"; do
    if [ "$step" = fresh ]; then
        fresh
        continue
    fi
    n=$((n + 1))
    name=${step%%@*}
    mark=
    [ "$name" != "$step" ] && mark=${step#*@}
    run $n "$name" "$mark" || fail "run $n ($step) did not end with 0"
    grep -q '^\[ERROR\]' "$work/run$n.log" && fail "run $n ($step) wrote an error line"
    grep -q 'Request to a host this run does not allow' "$work/run$n.log" && fail "run $n ($step) asked another host"
    unknown=$(unknown_defaults "$work/run$n.log")
    [ -n "$unknown" ] && fail "run $n ($step) reached seam defaults $known does not list:" $unknown
    duty=$(field "$work/run$n.log" dutyNumber)
    money=$(field "$work/run$n.log" money)
    if [[ "$step" == *_continue.txt ]]; then
        [ -n "$duty" ] && [ "$duty" = "$saved_duty" ] || fail "run $n continued duty '$duty', the saved game's is '$saved_duty'"
        [ -n "$money" ] && [ "$money" = "$saved_money" ] || fail "run $n continued money '$money', the saved game's is '$saved_money'"
    elif [[ "$name" != *_continue.txt ]]; then
        saved_duty=${duty:-$saved_duty}
        saved_money=${money:-$saved_money}
    fi
done
echo "PASS"
