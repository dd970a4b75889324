#!/bin/bash
# The service's command line refuses what it cannot serve, saying why: a
# port that is no number, a city description with a field it cannot read,
# and a port another service already listens on (which it must not share).
#   cli_refusals.sh MAPSERVICE DATA_DIR
set -u
exe=$1
data=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/mapservice-cli-XXXXXXXX")
first=0
trap '[ "$first" -gt 0 ] && kill "$first" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

out=$("$exe" --cache "$work/cache" --port abc 2>&1)
rc=$?
[ "$rc" -ne 0 ] && grep -qF -- "--port needs a whole number 0..65535, not 'abc'" <<<"$out" ||
    fail "--port abc ended with $rc: $out"

sed 's/"Vaduz": {"population": 5400}/"Vaduz": {"population": "5400"}/' "$data/osm/liechtenstein.json" >"$work/broken.json"
grep -q '"population": "5400"' "$work/broken.json" || fail "the broken description was not made"
out=$("$exe" --cache "$work/cache" --city "$work/broken.json" 2>&1)
rc=$?
[ "$rc" -ne 0 ] && grep -qF '"districts.Vaduz.population" must be a whole number' <<<"$out" ||
    fail "the broken description ended with $rc: $out"

"$exe" --cache "$work/first" --city "$data/osm/monaco.json" --port-file "$work/port" 2>"$work/first.log" &
first=$!
for _ in $(seq 1 600); do
    [ -s "$work/port" ] && break
    kill -0 "$first" 2>/dev/null || fail "the first service stopped: $(cat "$work/first.log")"
    sleep 0.1
done
port=$(cat "$work/port" 2>/dev/null)
[ -n "$port" ] || fail "the first service wrote no port"
out=$(timeout 60 "$exe" --cache "$work/second" --city "$data/osm/monaco.json" --port "$port" 2>&1)
rc=$?
[ "$rc" -eq 1 ] && grep -qF "cannot listen on 127.0.0.1:$port" <<<"$out" && ! grep -q "listening" <<<"$out" ||
    fail "the second service on port $port ended with $rc: $out"
echo PASS
