#!/bin/bash
# A player who leaves an event's scenes alone meets what only that brings:
# the plane down on its unsolved crash site (its wreck's fire and survivors),
# a protest's riot (its burning car) and, in a new player's Liechtenstein game
# whose hordes reach its last stations, the last station lost with the zone's
# barricades (its call, then its video), while the same scenarios played as
# usual solve the site in time (the plane lands: its approach road) and settle
# the crowd. Played by the census, as `make census` plays them.
#   scenes_left_alone.sh CENSUS_SH GAME HERMETIC_RUN DATA_DIR OUT_DIR KNOWN
set -u
census=$1 game=$2 hermetic=$3 data=$4 out=$5 known=$6
rm -rf "$out" && mkdir -p "$out"
bash "$census" "$game" "$hermetic" "$data" "$out/census" --games 0 --duties 11 --scenarios "sc_planecrash sc_riot" \
    --leaving "sc_planecrash=c_pre_planecrash sc_riot:easy=c_op_riot_protests liechtenstein-30=rep_def_zone_fight_event" \
    --known "$known" --jobs 4 \
    >"$out/census.out" 2>&1 || { echo "FAIL: the census failed"; cat "$out/census.out"; exit 1; }
runs="$out/census/runs"
failed=0
expect() {  # GAME INCIDENT (! INCIDENT: never started)
    local log="$runs/$1.log" id=$2 want=1
    [ "$id" = "!" ] && { want=0; id=$3; }
    local got=0
    grep -q "Incident $id started" "$log" 2>/dev/null && got=1
    if [ $got -ne $want ]; then
        echo "FAIL: $1 $([ $want -eq 1 ] && echo never started || echo started) $id"; failed=1
    fi
}
expect scenario-sc_planecrash-leaving rep_plane_wreck_fire
expect scenario-sc_planecrash-leaving rep_plane_survivors
expect scenario-sc_planecrash-leaving ! rep_plane_approach
expect scenario-sc_planecrash rep_plane_approach
expect scenario-sc_planecrash ! rep_plane_wreck_fire
expect scenario-sc_riot-easy-leaving rep_protest_carfire
# A horde that meets a station no other of its service backs opens the
# station's zone; its barricades left to time out lose the station for good.
expect liechtenstein-30-leaving c_op_last_station
grep -q "^\[INFO\] PlayVideo videoName=cutscene_last$" "$runs/liechtenstein-30-leaving.log" ||
    { echo "FAIL: liechtenstein-30-leaving never played cutscene_last"; failed=1; }
grep -q "force-finished: IGNORE_ALL gameOver=yes reason=dutyFailed_station_" "$runs/liechtenstein-30-leaving.log" ||
    { echo "FAIL: liechtenstein-30-leaving's duty did not end on its lost station"; failed=1; }
grep -q "Test player leaves the scenes of c_pre_planecrash alone" "$runs/scenario-sc_planecrash-leaving.log" ||
    { echo "FAIL: the player did not say which scenes it leaves"; failed=1; }
[ $failed -eq 0 ] && echo PASS
exit $failed
