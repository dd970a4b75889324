#!/bin/bash
# The census's free games after finished campaigns, on a stand-in for the
# game (it writes the console script it is given to its log, and a campaign's
# ends on the congratulations): each campaign's player plays its free game at
# the next stage of --stages, round again past the last, so campaigns that
# follow one another meet the senior's and the middle stage's content as well
# as the principal's; a campaign that did not reach its end is followed by
# nothing, and a stage the command does not know is refused before any game.
# Every game plays the data folder the census counts (a copied binary would
# otherwise play its build tree's data, which may have changed since).
#   census_follow_ups.sh CENSUS_SH DATA_DIR OUT_DIR
set -u
census=$1
data=$2
out=$3
rm -rf "$out" && mkdir -p "$out"
# The stand-in: "hermetic_run USER -- GAME ... --console-script FILE ...";
# campaign 2 loses before its end.
cat >"$out/game.sh" <<'EOF'
#!/bin/bash
data_dir=
for ((i = 1; i < $#; i++)); do [ "${!i}" = --data-dir ] && { j=$((i + 1)); data_dir=${!j}; }; done
echo "data: $data_dir"
while [ $# -gt 0 ] && [ "$1" != --console-script ]; do shift; done
cat "$2"
if grep -q "^PlayTestGames campaign" "$2" && ! grep -q '"seed": 2}' "${2%/game.txt}/user/Config/devConfig.json"; then
    echo "[INFO] Test player: exit pressed on the congratulations"
fi
exit 0
EOF
chmod +x "$out/game.sh"
failed=0
bash "$census" /bin/false "$out/game.sh" "$data" "$out/census" --games 0 --campaigns 5 --duties 4 \
    --stages "principal SENIOR middle" --jobs 2 >"$out/census.out" 2>&1 || { echo "FAIL: census.sh failed"; cat "$out/census.out"; exit 1; }
runs="$out/census/runs"
for want in "campaign-1-then-monaco-principal PRINCIPAL" "campaign-3-then-monaco-middle MIDDLE" \
        "campaign-4-then-monaco-principal PRINCIPAL" "campaign-5-then-monaco-senior SENIOR"; do
    read -r name stage <<<"$want"
    if ! grep -qx "PlayTestGames monaco 4 $stage" "$runs/$name.log" 2>/dev/null; then
        echo "FAIL: no free game $name at $stage; the runs: $(ls "$runs" | tr '\n' ' ')"; failed=1
    fi
done
data_abs=$(cd "$data" && pwd)
for log in "$runs"/*.log; do
    if ! grep -qxF "data: $data_abs" "$log"; then
        echo "FAIL: $(basename "$log") played $(sed -n 's/^data: //p' "$log" | head -1) instead of $data_abs"; failed=1
    fi
done
if ls "$runs" | grep -q "^campaign-2-then"; then
    echo "FAIL: the campaign lost before its end was followed by a free game"; failed=1
fi
if bash "$census" /bin/false "$out/game.sh" "$data" "$out/bad" --games 0 --campaigns 1 --stages "CHIEF" >/dev/null 2>&1 ||
        ls "$out/bad/runs" 2>/dev/null | grep -q .; then
    echo "FAIL: an unknown stage was not refused before the games"; failed=1
fi
[ $failed -eq 0 ] && echo PASS
exit $failed
