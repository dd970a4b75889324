#!/bin/bash
# nginx with the shipped configuration in front of two map services refuses
# what the services take no part in and limits each client: a body is 413, a
# tile named by anything but numbers is 400, a request for 2700 ranges gets
# one whole answer, and a client asking faster than the services' share is
# told 429 while its first burst is served.
#   nginx_limits.sh MAPSERVICE CONF
set -u
exe=$1
conf=$2
here=$(dirname "$0")
work=$(mktemp -d "${TMPDIR:-/tmp}/mapservice-nginx-XXXXXXXX")
front=0
trap '[ "$front" -gt 0 ] && kill "$front" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

bash "$here/nginx_front.sh" "$exe" "$conf" --cache "$work/cache" --port 0 --port-file "$work/port" 2>"$work/front.log" &
front=$!
for _ in $(seq 1 600); do
    [ -s "$work/port" ] && break
    kill -0 "$front" 2>/dev/null || fail "the front stopped: $(cat "$work/front.log")"
    sleep 0.1
done
port=$(cat "$work/port" 2>/dev/null)
[ -n "$port" ] || fail "the front wrote no port: $(cat "$work/front.log")"

# The whole answer to one request (the connection closes after it), cut at 2 MB.
ask() {
    exec 3<>"/dev/tcp/127.0.0.1/$port" || return
    printf '%b' "$1" >&3
    timeout 10 head -c 2000000 <&3
    exec 3>&-
}
status() { ask "$1" | head -n 1 | tr -d '\r'; }

[ "$(status 'GET /Translate?q=vaduz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n')" = "HTTP/1.1 200 OK" ] ||
    fail "a search was not answered"
got=$(status 'POST /Translate HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\nConnection: close\r\n\r\n')
[[ $got == "HTTP/1.1 413"* ]] || fail "a body got '$got'"
got=$(status 'GET /CityDataTileSlim?tx=../1&ty=2&zoom=14 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n')
[[ $got == "HTTP/1.1 400"* ]] || fail "a tile named by a path got '$got'"
ranges="bytes=0-"
for _ in $(seq 1 2700); do ranges+=",0-"; done
size=$(ask "GET /Translate?q=vaduz HTTP/1.1\r\nHost: x\r\nRange: $ranges\r\nConnection: close\r\n\r\n" | wc -c)
[ "$size" -gt 0 ] && [ "$size" -lt 1000000 ] || fail "2700 ranges were answered with $size bytes"

# Eight clients from one address at once, 320 requests: far more than the
# burst of 100 and 20 a second could serve in the few seconds they take.
for n in $(seq 1 8); do
    for _ in $(seq 1 40); do
        status 'GET /RandomPlaceId HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n'
    done >"$work/statuses$n" &
done
wait $(jobs -p | grep -vx "$front")
ok=$(cat "$work"/statuses* | grep -c '^HTTP/1.1 200 OK$')
limited=$(cat "$work"/statuses* | grep -c '^HTTP/1.1 429')
[ "$ok" -ge 90 ] && [ "$limited" -gt 0 ] && [ $((ok + limited)) -eq 320 ] ||
    fail "320 quick requests: $ok answered, $limited limited"
echo "PASS ($ok answered, $limited limited)"
