#!/usr/bin/env bash
# Runs a program on a virtual display of its own:
#   xvfb-launch.sh [-a] [-s "SERVER ARGS"] PROGRAM [ARGS...]
# (the options of xvfb-run that the tests use). Xvfb picks a free display
# itself (-displayfd), so runs started side by side never race for a number
# as xvfb-run -a does.
set -u
server_args="-screen 0 1600x900x24"
while [ $# -gt 0 ]; do
    case "$1" in
        -a) shift ;;
        -s) server_args="$2"; shift 2 ;;
        *) break ;;
    esac
done
[ $# -gt 0 ] || { echo "xvfb-launch.sh: no program to run" >&2; exit 2; }

fifo_dir=$(mktemp -d)
trap 'rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/display"
# shellcheck disable=SC2086
Xvfb -displayfd 3 $server_args -nolisten tcp 3>"$fifo_dir/display" >/dev/null 2>&1 &
server=$!
display=""
read -r display <"$fifo_dir/display" || true
if [ -z "$display" ]; then
    echo "xvfb-launch.sh: the virtual display did not start" >&2
    wait "$server" 2>/dev/null
    exit 2
fi
# Software GL draws with a thread per core unless told otherwise; runs side
# by side share the cores.
LP_NUM_THREADS="${LP_NUM_THREADS:-2}" DISPLAY=":$display" "$@"
rc=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit $rc
