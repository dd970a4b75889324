#!/bin/bash
# The census's counting on a small hand-written game log (census_counting/):
# each row of expected.tsv (kind, id, started, ended well, ended badly, and
# where it has them the times a story module was drawn for a duty never played
# and the reason kept for an id never reached) must stand as it is in the
# tally of the logs.
#   census_counting.sh CENSUS_SH DATA_DIR OUT_DIR
set -u
census=$1
data=$2
out=$3
here=$(dirname "$0")/census_counting
bash "$census" /bin/false /bin/false "$data" "$out" --logs "$here" >/dev/null || { echo "FAIL: census.sh failed"; exit 1; }
failed=0
while IFS= read -r row; do
    got=$(awk -F '\t' -v want="$row" 'BEGIN { fields = split(want, w, "\t") }
        $1 == w[1] && $2 == w[2] { line = $1; for (i = 2; i <= fields; i++) line = line "\t" $i; print line }' \
        "$out/tally.tsv")
    [ "$got" = "$row" ] || { echo "FAIL: expected '$row', the tally has '${got:-nothing}'"; failed=1; }
done <"$here/expected.tsv"
# --update writes the census to commit only when every game ended well: the
# same log with a failed exit must leave the committed file as it was.
rm -f "$out/updated.json"
bash "$census" /bin/false /bin/false "$data" "$out/ok" --logs "$here" --update "$out/updated.json" >/dev/null
[ -s "$out/updated.json" ] || { echo "FAIL: --update wrote nothing for games that ended well"; failed=1; }
rm -rf "$out/failed-logs" "$out/updated.json"; mkdir -p "$out/failed-logs"
cp "$here"/*.log "$out/failed-logs"/ && echo 1 >"$out/failed-logs/monaco-1.rc"
if bash "$census" /bin/false /bin/false "$data" "$out/failed" --logs "$out/failed-logs" \
        --update "$out/updated.json" >/dev/null; then
    echo "FAIL: --update succeeded though a game failed"; failed=1
fi
[ -e "$out/updated.json" ] && { echo "FAIL: --update copied the census of a failed game"; failed=1; }
[ $failed -eq 0 ] && echo PASS
exit $failed
