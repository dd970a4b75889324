#!/bin/bash
# The census: games played by the test player (the game's `PlayTestGames`,
# in a build with the tests), in parallel processes, one incident seed each,
# and for every content id the game packages how often it started, ended well
# and ended badly over them, read from the games' logs; an id never reached
# gets the last line a game logged about not starting it.
#   census.sh GAME HERMETIC_RUN DATA_DIR OUT_DIR [option...]
#     --games N        seeds 1..N for each city (default 1)
#     --first-seed S   seeds S..S+N-1 instead
#     --duties D       duties of each free game (default 3)
#     --cities "A B"   packaged cities' file names (default "monaco liechtenstein")
#     --campaigns C    campaigns played, seeds 1..C (default 0); one played to
#                      its end (its last duty) is followed by a free game of its
#                      player on the first city, of D duties, at a stage the
#                      end opened (--stages)
#     --stages "A B"   the career stages of the campaigns' free games, the k-th
#                      campaign's the k-th, round again past the last (default
#                      "PRINCIPAL SENIOR MIDDLE JUNIOR": a player who finished
#                      the campaign picks any stage, and each brings its own)
#     --campaign-duties D  duties a campaign plays at most (default: until it
#                      ends, won at its last duty or lost before)
#     --scenarios "A B" packaged scenarios played once each (seed S) from the main
#                      menu's scenario list until won or lost; "all" plays every
#                      folder of DATA_DIR/Story_Module/Scenarios (default none)
#     --difficulty "X [ID=Y ...]"  the scenarios' difficulty: easy, medium or
#                      hard (default hard, whose medal unlocks the scenario's
#                      achievement; a duty-based scenario plays its duty-based
#                      medals there); each ID=Y plays scenario ID (when it is
#                      played) once more at Y, so the modules each difficulty
#                      starts are reached too
#     --leaving "ID[:LEVEL]=I[,I...] ..."  each plays scenario ID (when it is
#                      played) once more, at LEVEL or the scenarios' difficulty,
#                      its player sending nobody to the scenes of incident types
#                      I (the game "scenario-ID[-LEVEL]-leaving"): what a scene
#                      left alone brings (a plane down on its unsolved crash
#                      site, a protest's riot) comes only so; an ID CITY-SEED
#                      (CITY one of --cities) plays that city's free game of
#                      seed SEED so (the game "CITY-SEED-leaving"): a last
#                      station's zone whose barricades fall
#     --jobs J         games at once (default: half the cores)
#     --known FILE     the seam defaults a game may reach (seam_defaults_known.txt)
#     --committed FILE fail when an id FILE's census reached is not reached now,
#                      when a game failed, reached an unknown seam default, or
#                      held more heap (memoryKb) after its last duty, by more than
#                      10 %, than after its second (or after duty M, below)
#     --memory-from M  the duty whose memory the last duty's is held to (default 2):
#                      a campaign's city grows at its promotion by design
#     --update FILE    copy the census written to FILE
#     --suite-args FILE  options read from FILE, one a line ("--cities A B")
#     --logs DIR       play nothing: count the games' logs DIR/*.log (with their
#                      DIR/*.rc exit codes) as if they had been played
# Writes OUT_DIR/census.json, OUT_DIR/census.txt and OUT_DIR/runs/*.log.
set -u
game=$1
hermetic=$2
data=$3
out=$4
shift 4
games=1
first=1
duties=3
cities="monaco liechtenstein"
campaigns=0
stages="PRINCIPAL SENIOR MIDDLE JUNIOR"
# Past the last duty of the longest campaign (the pandemic one ends after its
# 37th): the game itself ends a campaign, and the player stops there.
campaign_duties=40
scenarios=
difficulty=hard
leaving=
jobs=$(( $(nproc) / 2 ))
[ "$jobs" -lt 1 ] && jobs=1
known=
committed=
update=
memory_from=2
logs=
while [ $# -gt 0 ]; do
    case "$1" in
        --suite-args)
            file=$2
            shift 2
            while read -r option value; do
                [ -n "$option" ] && set -- "$@" "$option" "$value"
            done <"$file"
            ;;
        --games) games=$2; shift 2 ;;
        --first-seed) first=$2; shift 2 ;;
        --duties) duties=$2; shift 2 ;;
        --cities) cities=$2; shift 2 ;;
        --campaigns) campaigns=$2; shift 2 ;;
        --stages) stages=$2; shift 2 ;;
        --campaign-duties) campaign_duties=$2; shift 2 ;;
        --scenarios) scenarios=$2; shift 2 ;;
        --difficulty) difficulty=$2; shift 2 ;;
        --leaving) leaving=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --known) known=$2; shift 2 ;;
        --committed) committed=$2; shift 2 ;;
        --update) update=$2; shift 2 ;;
        --memory-from) memory_from=$2; shift 2 ;;
        --logs) logs=$2; shift 2 ;;
        *) echo "census.sh: unknown option '$1'" >&2; exit 2 ;;
    esac
done

rm -rf "$out/runs"
mkdir -p "$out/runs"
runs="$out/runs"

if [ "$scenarios" = all ]; then
    scenarios=$(for d in "$data"/Story_Module/Scenarios/*/; do [ -d "$d" ] && basename "$d"; done | tr '\n' ' ')
fi
# The difficulty every scenario plays, then the further plays ("ID LEVEL" lines).
level_ok() { case "$1" in easy | medium | hard) return 0 ;; *) return 1 ;; esac; }
extra_plays=
set -f
words=($difficulty)
set +f
difficulty=${words[0]:-hard}
if ! level_ok "$difficulty"; then
    echo "census.sh: --difficulty '$difficulty' is not easy, medium or hard" >&2
    exit 2
fi
for word in "${words[@]:1}"; do
    id=${word%%=*} level=${word#*=}
    if [ "$id" = "$word" ] || [ -z "$id" ] || ! level_ok "$level"; then
        echo "census.sh: --difficulty '$word' is not ID=easy, ID=medium or ID=hard" >&2
        exit 2
    fi
    case " $scenarios " in *" $id "*) extra_plays+="$id $level"$'\n' ;; esac
done

# The plays that leave scenes alone ("ID LEVEL NAME TYPES" lines for the
# scenarios, "CITY SEED TYPES" lines for the free games).
leaving_plays=
leaving_games=
set -f
for word in $leaving; do
    id=${word%%=*} types=${word#*=} level=$difficulty name=
    case "$id" in *:*) level=${id#*:} id=${id%%:*} name=-$level ;; esac
    if [ "${word%%=*}" = "$word" ] || [ -z "$id" ] || ! level_ok "$level" ||
            ! [[ "$types" =~ ^[A-Za-z0-9_]+(,[A-Za-z0-9_]+)*$ ]]; then
        echo "census.sh: --leaving '$word' is not ID[:LEVEL]=INCIDENT[,INCIDENT...]" >&2
        exit 2
    fi
    if [[ "$id" =~ ^(.+)-([0-9]+)$ ]] && [ -z "$name" ]; then
        case " $cities " in *" ${BASH_REMATCH[1]} "*)
            leaving_games+="${BASH_REMATCH[1]} ${BASH_REMATCH[2]} $types"$'\n'
            continue ;;
        esac
    fi
    case " $scenarios " in *" $id "*) leaving_plays+="$id $level scenario-$id$name-leaving $types"$'\n' ;; esac
done
set +f

# The campaigns' free games' stages, as the test player's command names them.
set -f
stage_list=(${stages^^})
set +f
[ ${#stage_list[@]} -gt 0 ] || { echo "census.sh: --stages names no stage" >&2; exit 2; }
for stage in "${stage_list[@]}"; do
    case "$stage" in
        JUNIOR | MIDDLE | SENIOR | PRINCIPAL) ;;
        *) echo "census.sh: --stages '$stage' is not JUNIOR, MIDDLE, SENIOR or PRINCIPAL" >&2; exit 2 ;;
    esac
done

# One game: NAME GAME_KIND SEED [LEVEL [LEAVING]], the kind a city, "campaign" or
# "scenario:ID" (played at LEVEL, the scenarios' difficulty without it; a
# campaign's LEVEL is its free game's career stage), its player leaving the
# scenes of LEAVING's incident types alone. Its per-user folder names its incident seed
# and nothing else (every packaged value stays as it is); its player is a new
# one, whose games show the tutorials.
play() {
    local name=$1 kind=$2 seed=$3 level=${4:-$difficulty} left=${5:-}
    local dir="$runs/$name"
    mkdir -p "$dir/user/Config"
    printf '{"overrideProdConfigVersion": 1, "incidents": {"seed": %d}}\n' "$seed" >"$dir/user/Config/devConfig.json"
    printf '{"options": {"gameplay": {"runTutorials": true}}}\n' >"$dir/user/Config/playerConfig.json"
    local command="PlayTestGames $kind $duties${left:+ ANY $left}"
    [ "$kind" = campaign ] && command="PlayTestGames campaign $campaign_duties"
    # A scenario starts from the play menu, which is there once it is shown.
    local ready="GameStateManager SetState MainMenuState"
    [ "${kind#scenario:}" != "$kind" ] && command="PlayTestScenario ${kind#scenario:} $level $left" && ready="^Play menu shown\$"
    printf '#wait-log %s\n%s\n#wait-frames 2000000000\n' "$ready" "$command" >"$dir/game.txt"
    local started=$SECONDS
    "$hermetic" "$dir/user" -- "$game" --headless --console-script "$dir/game.txt" --user-dir "$dir/user" \
        --data-dir "$data" --only-host 127.0.0.1 >"$runs/$name.log" 2>&1
    echo $? >"$runs/$name.rc"
    echo "$name: exit $(cat "$runs/$name.rc") after $((SECONDS - started)) s"
    # A campaign played to its end opens the later career stages in its
    # player's progress, and that player plays a free game at the stage it
    # picks (the game "NAME-then-CITY-STAGE": the first city, DUTIES duties),
    # where the late career's content comes.
    if [ "$kind" = campaign ] && grep -q "Test player: exit pressed on the congratulations" "$runs/$name.log"; then
        local stage=${4:-PRINCIPAL}
        local then="$name-then-$first_city-${stage,,}"
        printf '#wait-log GameStateManager SetState MainMenuState\nPlayTestGames %s %d %s\n#wait-frames 2000000000\n' \
            "$first_city" "$duties" "$stage" >"$dir/game.txt"
        "$hermetic" "$dir/user" -- "$game" --headless --console-script "$dir/game.txt" --user-dir "$dir/user" \
            --data-dir "$data" --only-host 127.0.0.1 >"$runs/$then.log" 2>&1
        echo $? >"$runs/$then.rc"
        echo "$then: exit $(cat "$runs/$then.rc") after $((SECONDS - started)) s"
    fi
    rm -rf "$dir"
}
export -f play
# A sanitizer build holds freed blocks back to catch late uses of them; its
# default store (256 MB) fills over a game's first duties. The memory rule
# reads what the game's allocations hold, which leaves that store out, but four
# games at once with full stores weigh on the machine: a small one is enough.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=16"
first_city=${cities%% *}
# The games play DATA_DIR, the data whose ids are counted: without it a game
# plays its build tree's data folder, which may have changed since the build
# (or while the census runs) when the binary is a copy.
data=$(cd "$data" && pwd) || { echo "census.sh: no data folder '$3'" >&2; exit 2; }
export runs game hermetic data duties campaign_duties difficulty first_city

if [ -n "$logs" ]; then
    cp "$logs"/*.log "$runs"/ && { cp "$logs"/*.rc "$runs"/ 2>/dev/null || true; }
else {
    for city in $cities; do
        for seed in $(seq "$first" $((first + games - 1))); do echo "$city-$seed $city $seed"; done
    done
    [ "$campaigns" -gt 0 ] && for seed in $(seq "$first" $((first + campaigns - 1))); do
        echo "campaign-$seed campaign $seed ${stage_list[(seed - first) % ${#stage_list[@]}]}"
    done
    for scenario in $scenarios; do echo "scenario-$scenario scenario:$scenario $first"; done
    while read -r scenario level; do
        [ -n "$scenario" ] && echo "scenario-$scenario-$level scenario:$scenario $first $level"
    done <<<"$extra_plays"
    while read -r scenario level name types; do
        [ -n "$scenario" ] && echo "$name scenario:$scenario $first $level $types"
    done <<<"$leaving_plays"
    while read -r city seed types; do
        [ -n "$city" ] && echo "$city-$seed-leaving $city $seed $difficulty $types"
    done <<<"$leaving_games"
} | xargs -P "$jobs" -L 1 bash -c 'play "$@"' _
fi

# The packaged ids the data names (the kinds held in code the games log:
# special events, achievements, tutorials). The generic scenes' type is a
# library of scenes other incidents spawn (an escape's chase), never an
# incident of its own, so it is no content id.
ids="$out/ids.tsv"
{
    grep -ho '<incident id="[^"]*"' "$data"/Incidents/*.xml | sed 's/.*id="\(.*\)"/incident\t\1/' |
        grep -vx 'incident.generic_scenes'
    for d in "$data"/Calls/*/ "$data"/Calls_911/*/; do [ -d "$d" ] && printf 'call\t%s\n' "$(basename "$d")"; done
    grep -rho '<storyModule id="[^"]*"' "$data"/Story_Module | sed 's/.*id="\(.*\)"/story module\t\1/'
    grep -ho '<mail id="[^"]*"' "$data"/Mails/mailTypes.xml | sed 's/.*id="\(.*\)"/mail\t\1/'
    grep -ho '"id": *"[^"]*"' "$data"/Config/RadioMessageLibrary.json | sed 's/.*"id": *"\(.*\)"/radio message\t\1/'
    grep -ho '"id": *"[^"]*"' "$data"/Video/Videos.json | sed 's/.*"id": *"\(.*\)"/video\t\1/'
    for f in "$data"/Cutscenes/*.json; do [ -f "$f" ] && printf 'cut-scene\t%s\n' "$(basename "$f" .json)"; done
    cat "$runs"/*.log | sed -n 's/^\[INFO\] Packaged special event: /special event\t/p;
        s/^\[INFO\] Packaged achievement: /achievement\t/p; s/^\[INFO\] Packaged tutorial: /tutorial\t/p'
} | tr -d '\r' | sort -u >"$ids"

# The tally: kind, id, started, ended well, ended badly, the times a story
# module was drawn for a duty never played, reason.
tally="$out/tally.tsv"
awk -F '\t' '
function add(kind, id, what) { key = kind SUBSEP id; if (key in known) n[what, key]++ }
function word(text, start,   rest) { rest = substr(text, start); sub(/[ ,:;'"'"')].*$/, "", rest); return rest }
function after(text, prefix,   i) { i = index(text, prefix); return i ? word(text, i + length(prefix)) : "" }
# A form of a special event started under its own id (the hospital closure
# as "event_full_hospitalStart") counts for the packaged id it begins with.
function event_of(id,   k, best) {
    if (("special event" SUBSEP id) in known) return id
    best = id
    for (k in events) if (index(id, k) == 1 && (best == id || length(k) > length(best))) best = k
    return best
}
# A story module drawn at a duty'"'"'s end starts with the next duty: it waits
# until that duty starts, and one still waiting when its game'"'"'s log ends
# (drawn at the last duty'"'"'s end) counts as drawn but never played.
function next_duty(   id) { for (id in waiting) { add("story module", id, "s"); delete waiting[id] } }
function game_over(   id) { for (id in waiting) { unplayed[id] += waiting[id]; delete waiting[id] }; ended = 0 }
FILENAME == ARGV[1] { known[$1 SUBSEP $2] = 1; kinds[$2] = kinds[$2] ? kinds[$2] : $1; if ($1 == "special event") events[$2] = 1; next }
FNR == 1 { game_over() }
{
    line = $0; sub(/\r$/, "", line); sub(/^\[[A-Z]+\] /, "", line)
    if (line == "DUTY ENDED") ended = 1
    else if (line == "Duty started") { ended = 0; next_duty() }
    if ((id = after(line, "Scenario event</color> ")) != "" && line ~ / started( with parameters)? on duty/) add("special event", event_of(id), "s")
    else if (line ~ /^Story module [^ ]+ activated on duty/) {
        id = word(line, 14)
        if (ended) waiting[id]++; else add("story module", id, "s")
    }
    else if (line ~ /^StoryModule [^ ]+ ended with success/) add("story module", word(line, 13), "g")
    else if (line ~ /^StoryModule [^ ]+ ended with failure/) add("story module", word(line, 13), "b")
    else if (line ~ /^Incident [^ ]+ started$/) add("incident", word(line, 10), "s")
    # The incident of a call (named after the call) tells how the call ended.
    else if (line ~ /^Incident [^ ]+ ended resolved$/) { add("incident", word(line, 10), "g"); add("call", word(line, 10), "g") }
    else if (line ~ /^Incident [^ ]+ ended failed$/) { add("incident", word(line, 10), "b"); add("call", word(line, 10), "b") }
    # A call whose scenes are named after packaged incidents (the train
    # crash kinds) plays that incident as its caller scene.
    else if (line ~ /^SpawnSceneById id=/) add("incident", after(line, "id=<color=green> "), "s")
    else if (line ~ /^starting call /) add("call", word(line, 15), "s")
    else if (line ~ /^ignored call /) add("call", word(line, 15), "b")
    else if (line ~ /^Call [^ ]+ dropped/) add("call", word(line, 6), "b")
    else if (line ~ /^Mails delivered: /) {
        m = split(substr(line, 18), list, /, */)
        for (i = 1; i <= m; i++) if (list[i] != "") add("mail", list[i], "s")
    }
    else if (line ~ /^Achievement [^ ]+ granted$/) { add("achievement", word(line, 13), "s"); add("achievement", word(line, 13), "g") }
    else if (line ~ /^Achievement [^ ]+ advanced by /) add("achievement", word(line, 13), "s")
    # Every tutorial that runs logs its script, a nested one too (the guided
    # first duty runs the on-site view and the call in it).
    else if (line ~ /^Tutorial script: /) add("tutorial", word(line, 18), "s")
    else if (line ~ /^Cutscene [^ ]+ plays$/) add("cut-scene", word(line, 10), "s")
    else if (line ~ /^Cutscene [^ ]+ ended:/) add("cut-scene", word(line, 10), "g")
    else if (line ~ /^PlayVideo videoName=/) add("video", word(line, 21), "s")
    # A video ends under the name of the clip shown, its landscape cut.
    else if (line ~ /^AfterSkipOrEndVideo videoNamePlayVideo=/) { id = word(line, 40); sub(/_LandScape$/, "", id); add("video", id, "g") }
    else if (line ~ /^Radio message [^ ]+ told$/) add("radio message", word(line, 15), "s")
    else if (line ~ /^id=.*dispatcher\.IdVoice=/) { id = substr(line, 4); sub(/dispatcher\.IdVoice=.*/, "", id); add("radio message", id, "s") }
    # What a game said about not starting something: kept for every id the
    # line names, the last such line winning.
    if (line ~ /(^|[ (])([Nn]ot|[Nn]o|[Cc]annot|[Cc]an.t|[Cc]ouldn.t|[Dd]oesn.t|[Ww]on.t|without|because)[ ,:.]|[Ff]ail|[Rr]efus|[Rr]eject/ &&
        line !~ /^(Packaged |Test player)/) {
        m = split(line, words, /[^A-Za-z0-9_.\-]+/)
        for (i = 1; i <= m; i++) if (words[i] in kinds) reason[words[i]] = line
    }
}
END {
    game_over()
    for (key in known) {
        split(key, part, SUBSEP)
        u = part[1] == "story module" ? unplayed[part[2]] + 0 : 0
        r = n["s", key] + 0 > 0 ? "" : u > 0 ? "drawn only at a game'"'"'s last duty end, a duty never played" : \
            (part[2] in reason) ? reason[part[2]] : ""
        gsub(/\t/, " ", r)
        printf "%s\t%s\t%d\t%d\t%d\t%d\t%s\n", part[1], part[2], n["s", key], n["g", key], n["b", key], u, r
    }
}' "$ids" "$runs"/*.log | sort -t "$(printf '\t')" -k1,1 -k2,2 >"$tally"

# Each game: its exit code, its memory after each duty, the unknown seam
# defaults it reached and the duty it stalled in ('|' apart: fields may be empty).
gamesfile="$out/games.tsv"
for log in "$runs"/*.log; do
    name=$(basename "$log" .log)
    rc=$(cat "$runs/$name.rc" 2>/dev/null || echo "?")
    memory=$(sed -n 's/.*Test player: duty \([0-9]*\) ended state=[A-Z]* memoryKb=\([0-9]*\).*/\2/p' "$log" | tr '\n' ' ')
    defaults=
    if [ -n "$known" ]; then
        defaults=$(awk 'NR == FNR { if ($1 !~ /^#/) k[$1] = 1; next }
            /Seam default reached: / { sub(/.*Seam default reached: /, ""); sub(/[ \t\r]+$/, ""); if (!($0 in k)) print }' \
            "$known" "$log" | tr '\n' ' ')
    fi
    stalled=$(sed -n 's/.*Test player: duty \([0-9]*\) stalled, an hour after its time these scenes stand: \(.*\)/duty \1 \2/p' "$log")
    printf '%s|%s|%s|%s|%s\n' "$name" "$rc" "${memory% }" "${defaults% }" "${stalled//|/ }"
done >"$gamesfile"

json_string() { sed 's/\\/\\\\/g; s/"/\\"/g; s/\t/ /g' <<<"$1" | tr -d '\000-\037'; }
{
    echo "{"
    echo "  \"games\": ["
    first=1
    while IFS='|' read -r name rc memory defaults stalled; do
        [ $first -eq 0 ] && echo ","
        first=0
        printf '    {"game": "%s", "exit": %s, "memoryKb": [%s], "unknownSeamDefaults": "%s", "stalled": "%s"}' \
            "$name" "${rc//\?/null}" "$(sed 's/ /, /g' <<<"$memory")" "$(json_string "$defaults")" "$(json_string "$stalled")"
    done <"$gamesfile"
    echo ""
    echo "  ],"
    echo "  \"ids\": ["
    first=1
    while IFS=$'\t' read -r kind id started good bad unplayed reason; do
        [ $first -eq 0 ] && echo ","
        first=0
        printf '    {"kind": "%s", "id": "%s", "started": %d, "endedWell": %d, "endedBadly": %d, "drawnUnplayed": %d, "reason": "%s"}' \
            "$kind" "$id" "$started" "$good" "$bad" "${unplayed:-0}" "$(json_string "$reason")"
    done <"$tally"
    echo ""
    echo "  ]"
    echo "}"
} >"$out/census.json"

{
    echo "Games (exit code, memory in kB after each duty; a game whose duty stood an hour past its time ends there):"
    awk -F '|' '{ printf "  %-18s exit %-3s memory [%s]%s\n", $1, $2, $3, $5 != "" ? "  stalled in " $5 : "" }' "$gamesfile"
    echo
    awk -F '\t' '{ total[$1]++; if ($3 > 0) reached[$1]++ }
        END { for (k in total) printf "  %-14s %3d of %3d reached\n", k, reached[k], total[k] }' "$tally" | sort
    echo
    printf '%-14s %-42s %7s %5s %5s %8s  %s\n' kind id started well badly unplayed "reason (never reached)"
    awk -F '\t' '{ printf "%-14s %-42s %7d %5d %5d %8d  %s\n", $1, $2, $3, $4, $5, $6, substr($7, 1, 160) }' "$tally"
} >"$out/census.txt"
echo "census: $out/census.json, $out/census.txt"
# A census to commit comes only from games that all ended well: a failed game's
# counts would become what the suite holds every later run to.
if [ -n "$update" ]; then
    bad=$(awk -F '|' '$2 != 0 || $4 != "" { print $1 }' "$gamesfile" | tr '\n' ' ')
    if [ -n "$bad" ]; then
        echo "census: not copied to $update: games failed or reached unlisted seam defaults: $bad"; exit 1
    fi
    cp "$out/census.json" "$update" && echo "census: copied to $update"
fi

[ -z "$committed" ] && exit 0
failed=0
while IFS='|' read -r name rc memory defaults stalled; do
    if [ "$rc" != 0 ]; then
        echo "FAIL: game $name ended with $rc"; tail -n 40 "$runs/$name.log"; failed=1
    fi
    [ -n "$defaults" ] && { echo "FAIL: game $name reached seam defaults $known does not list: $defaults"; failed=1; }
    read -r -a kb <<<"$memory"
    base=$(( ${memory_from:-2} - 1 ))
    if [ ${#kb[@]} -gt $(( base + 1 )) ] && [ "${kb[-1]}" -gt $(( kb[base] * 11 / 10 )) ]; then
        echo "FAIL: game $name used ${kb[-1]} kB after its last duty, more than 10 % over ${kb[base]} kB after duty $(( base + 1 ))"
        failed=1
    fi
done <"$gamesfile"
# The ids the committed census reached and this one did not.
lost=$(awk 'NR == FNR { if ($0 ~ /"started": [1-9]/) { k = $0; sub(/.*"kind": "/, "", k); sub(/".*/, "", k)
                            i = $0; sub(/.*"id": "/, "", i); sub(/".*/, "", i); was[k "/" i] = 1 }; next }
            $0 ~ /"started": 0,/ { k = $0; sub(/.*"kind": "/, "", k); sub(/".*/, "", k)
                                   i = $0; sub(/.*"id": "/, "", i); sub(/".*/, "", i); if ((k "/" i) in was) print k "/" i }' \
    "$committed" "$out/census.json")
if [ -n "$lost" ]; then
    echo "FAIL: reached by the committed census ($committed), not by this one:"
    echo "$lost" | sed 's/^/  /'
    failed=1
fi
[ $failed -eq 0 ] && echo "PASS"
exit $failed
