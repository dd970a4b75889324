#!/bin/bash
# The platform services of a running game, against a local collector:
#  run 1 (addresses configured): the local-hero achievement of a player who
#  starts the Monaco campaign near Monaco is written
#  to the offline file and mirrored to analytics with the start's events and
#  the map loading's timings, and
#  the error report, opened from the escape menu and cancelled (nothing sent),
#  then from the console, reaches the collector once, when Send is clicked,
#  naming no player folder;
#  run 2 (no addresses): the same campaign start reads the offline file back
#  and posts nothing at all;
#  run 3 (the achievements dry run): the grant is only logged.
# The runs share a temporary per-user folder (the offline seed: no map
# service), removed at the end, and may ask no host but 127.0.0.1.
#   platform_services.sh GAME SCRIPTS_DIR SEED_DIR
set -u
game=$1
scripts=$2
seed=$3
user=$(mktemp -d "${TMPDIR:-/tmp}/controlroom-services-XXXXXXXX")
posts="$user/posts.jsonl"
collector_pid=
trap '[ -n "$collector_pid" ] && kill "$collector_pid"; rm -rf "$user"' EXIT

fail() {
    echo "FAIL: $*"
    for log in "$user"/run*.log; do echo "--- $log"; tail -n 40 "$log"; done
    exit 1
}

# Keeps every POST body, one per line, and says its port once it listens.
python3 - "$posts" "$user/port" <<'PY' &
import http.server, json, sys
posts, portfile = sys.argv[1], sys.argv[2]
class H(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        with open(posts, "a") as f:
            f.write(json.dumps({"path": self.path, "body": body.decode("utf-8", "replace")}) + "\n")
        self.send_response(200)
        self.send_header("Content-Length", "2")
        self.end_headers()
        self.wfile.write(b"{}")
    def log_message(self, *a):
        pass
s = http.server.ThreadingHTTPServer(("127.0.0.1", 0), H)
open(portfile + ".tmp", "w").write(str(s.server_address[1]))
import os; os.rename(portfile + ".tmp", portfile)
s.serve_forever()
PY
collector_pid=$!
for _ in $(seq 100); do [ -s "$user/port" ] && break; sleep 0.1; done
[ -s "$user/port" ] || fail "the collector did not start"
port=$(cat "$user/port")

cp -r "$seed/." "$user/"
# A player who has not played yet, tutorials off (they wait for clicks), last
# seen in Monaco.
player_config() {
    echo '{"options": {"gameplay": {"runTutorials": false}}, "lat": 43.7384, "lon": 7.4246}' \
        >"$user/Config/playerConfig.json"
}
player_config
cat >"$user/Config/servicesConfig.json" <<JSON
{"analyticsAddress": "http://127.0.0.1:$port/collect", "errorReportAddress": "http://127.0.0.1:$port/report"}
JSON
"$game" --headless --console-script "$scripts/platform_services_campaign.txt" --user-dir "$user" \
    --only-host 127.0.0.1 >"$user/run1.log" 2>&1 || fail "run 1 did not end with 0"
grep -q '^\[ERROR\]' "$user/run1.log" && fail "run 1 logged an error"

achiv="$user/AchivData.xml"
[ -f "$achiv" ] || fail "no AchivData.xml in the per-user folder"
python3 - "$achiv" <<'PY' || fail "achiv_local is not the one unlocked achievement in AchivData.xml"
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
records = root.findall("./achievementList/Achievement")
assert len(records) == 45, len(records)
state = {r.findtext("achievementID/id"): r.findtext("isUnlocked") for r in records}
assert state["achiv_local"] == "true", state["achiv_local"]
assert sum(v == "true" for v in state.values()) == 1, state
PY
python3 - "$posts" "$user" <<'PY' || fail "the collector did not get the expected posts"
import json, sys
posts = [json.loads(l) for l in open(sys.argv[1])]
events = [json.loads(p["body"]) for p in posts if p["path"] == "/collect"]
names = {(e["category"], e["action"], e["label"]) for e in events}
for want in [("Achievements", "Unlock", "achiv_local"), ("StartType", "Campaign", "monaco")]:
    assert want in names, (want, sorted(names))
# The map loading's timings: each once, in microseconds.
timings = [e for e in events if e["category"] == "Terrabind"]
assert sorted(e["action"] for e in timings) == ["merge", "remapCoordinates", "tilesLoading"], timings
assert all(isinstance(e["value"], int) and e["value"] >= 0 and e["value"] % 1000 == 0 for e in timings), timings
merge = next(e for e in timings if e["action"] == "merge")
assert merge["label"].isdigit() and int(merge["label"]) > 0, merge
reports = [json.loads(p["body"]) for p in posts if p["path"] == "/report"]
assert len(reports) == 1, len(reports)
report = reports[0]
assert list(report) == ["systemData", "userData", "screenshot", "log", "userDescription", "lastSave"], list(report)
assert any("Story module sm_campaign activated" in l["condition"] for l in report["log"])
assert sys.argv[2] not in json.dumps(report), "the per-user folder is in the report"
PY

rm -f "$user/Config/servicesConfig.json"
: >"$posts"
# The same start up to management, without the report (it has no address
# now), as the same new player on a fresh save folder.
rm -rf "$user/Saves"
player_config
{ sed '/^# The escape menu.s button opens the report/,$d' "$scripts/platform_services_campaign.txt"
  echo "#quit 0"; } >"$user/off.txt"
grep -q ReportError "$user/off.txt" && fail "the run without addresses would open the report"
"$game" --headless --console-script "$user/off.txt" --user-dir "$user" \
    --only-host 127.0.0.1 >"$user/run2.log" 2>&1 || fail "run 2 did not end with 0"
grep -q '^\[ERROR\]' "$user/run2.log" && fail "run 2 logged an error"
grep -q "Loading PlayerProfile from: $achiv" "$user/run2.log" || fail "run 2 did not read the offline file back"
[ -s "$posts" ] && fail "run 2 posted with no address configured"
grep -q "Launcher download" "$user/run2.log" && fail "run 2 ran the launcher download with no address configured"

# Run 3, the achievements dry run of the services configuration: the same
# grant is only logged, and the offline file is neither read nor changed.
rm -rf "$user/Saves"
player_config
echo '{"achievementsDryRun": true}' >"$user/Config/servicesConfig.json"
before=$(md5sum <"$achiv")
"$game" --headless --console-script "$user/off.txt" --user-dir "$user" \
    --only-host 127.0.0.1 >"$user/run3.log" 2>&1 || fail "run 3 did not end with 0"
grep -q '^\[ERROR\]' "$user/run3.log" && fail "run 3 logged an error"
grep -q -- '-- Achivemement achiv_local unlocked' "$user/run3.log" || fail "run 3 did not log the dry run's unlock"
grep -q "Loading PlayerProfile from" "$user/run3.log" && fail "run 3 read the offline file"
[ "$(md5sum <"$achiv")" = "$before" ] || fail "run 3 changed the offline file"
echo "PASS"
