#!/bin/bash
# The census's counting on a small hand-written game log (census_counting/):
# each row of expected.tsv (kind, id, started, ended well, ended badly) must
# stand as it is in the tally of that log.
#   census_counting.sh CENSUS_SH DATA_DIR OUT_DIR
set -u
census=$1
data=$2
out=$3
here=$(dirname "$0")/census_counting
bash "$census" /bin/false /bin/false "$data" "$out" --logs "$here" >/dev/null || { echo "FAIL: census.sh failed"; exit 1; }
failed=0
while IFS= read -r row; do
    got=$(awk -F '\t' -v want="$row" 'BEGIN { split(want, w, "\t") }
        $1 == w[1] && $2 == w[2] { print $1 "\t" $2 "\t" $3 "\t" $4 "\t" $5 }' "$out/tally.tsv")
    [ "$got" = "$row" ] || { echo "FAIL: expected '$row', the tally has '${got:-nothing}'"; failed=1; }
done <"$here/expected.tsv"
[ $failed -eq 0 ] && echo PASS
exit $failed
