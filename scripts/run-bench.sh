#!/usr/bin/env bash
# Runs one benchmark binary to its end:
#   run-bench.sh BINARY [BENCHMARK ARGS...]
# Fails when the binary exits non-zero (an abort included) or a benchmark
# reports an error (Google Benchmark prints "ERROR OCCURRED" and still exits
# with 0), or when its filter matches none. Without a display, the binary
# gets a virtual one, for the benchmarks that draw in a window.
# With --each first, every benchmark of the binary runs in a process of its
# own: the game's whole-program benchmarks run the game's main in their
# process, which runs once per process.
set -u
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = "--each" ]; then
    shift
    [ $# -gt 0 ] || { echo "run-bench.sh: no benchmark binary" >&2; exit 2; }
    names=$("$1" --benchmark_list_tests) || { echo "run-bench.sh: $1 cannot list its benchmarks" >&2; exit 1; }
    [ -n "$names" ] || { echo "run-bench.sh: $1 lists no benchmark" >&2; exit 1; }
    failed=0
    while IFS= read -r name; do
        "$here/run-bench.sh" "$@" "--benchmark_filter=^${name}\$" || failed=1
    done <<< "$names"
    exit $failed
fi
[ $# -gt 0 ] || { echo "run-bench.sh: no benchmark binary" >&2; exit 2; }
launch=()
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
    launch=("$here/xvfb-launch.sh")
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"${launch[@]}" "$@" 2>&1 | tee "$out"
rc=${PIPESTATUS[0]}
if [ "$rc" -ne 0 ]; then
    echo "run-bench.sh: $1 exited with $rc" >&2
    exit 1
fi
# A filter that matches nothing runs nothing, and the binary still exits 0.
if grep -q "Failed to match any benchmarks" "$out"; then
    echo "run-bench.sh: the filter of $1 matches no benchmark" >&2
    exit 1
fi
if grep -q "ERROR OCCURRED" "$out"; then
    echo "run-bench.sh: a benchmark of $1 reported an error:" >&2
    grep "ERROR OCCURRED" "$out" >&2
    exit 1
fi
exit 0
